// The save area of a text screen opened over the editor's graphics screen: one instance, as the
// two screens never stand open at once.

#include "message_help/saved_screen.h"

#include "console/console.h"
#include "platform/pc.h"
#include "simulator/sign_screen.h"

namespace gm::message {

namespace {

constexpr std::uint8_t kTextMode = 3;

struct SavedEditorScreen {
    std::uint8_t videoMode = 0;
    std::uint8_t videoModeControl = 0;
    bios::CursorPos cursor;
    bios::CursorShape cursorShape;
    bios::VideoMemoryCopy memory;
};

SavedEditorScreen saved;

}  // namespace

void openOverEditorScreen() {
    saved.cursor = bios::cursorPosition();
    saved.cursorShape = bios::cursorShape();
    saved.videoMode = bios::videoMode();
    saved.videoModeControl = console::console.videoModeControl;
    bios::saveVideoMemory(saved.memory);
    bios::setVideoMode(kTextMode);
    console::console.videoModeControl = 0x01;
}

void giveEditorScreenBack() {
    bios::setVideoMode(saved.videoMode);
    console::console.videoModeControl = saved.videoModeControl;
    simulator::selectPalette0();
    bios::restoreVideoMemory(saved.memory);
    bios::setCursorShape(saved.cursorShape);
    console::setCursor(saved.cursor.row, saved.cursor.column);
}

}  // namespace gm::message
