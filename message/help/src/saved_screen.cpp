// The save area of a text screen opened over the editor's graphics screen: one instance, as the
// two screens never stand open at once.

#include "message_help/saved_screen.h"

#include "message_help/help_screen_state.h"

#include "console/console.h"
#include "platform/pc.h"
#include "simulator/sign_screen.h"

namespace gm::message {

namespace {

constexpr std::uint8_t kTextMode = 3;

}  // namespace

void openOverEditorScreen() {
    helpScreenState.saved.cursor = bios::cursorPosition();
    helpScreenState.saved.cursorShape = bios::cursorShape();
    helpScreenState.saved.videoMode = bios::videoMode();
    helpScreenState.saved.videoModeControl = console::console.videoModeControl;
    bios::saveVideoMemory(helpScreenState.saved.memory);
    bios::setVideoMode(kTextMode);
    console::console.videoModeControl = 0x01;
}

void giveEditorScreenBack() {
    bios::setVideoMode(helpScreenState.saved.videoMode);
    console::console.videoModeControl = helpScreenState.saved.videoModeControl;
    simulator::selectPalette0();
    bios::restoreVideoMemory(helpScreenState.saved.memory);
    bios::setCursorShape(helpScreenState.saved.cursorShape);
    console::setCursor(helpScreenState.saved.cursor.row, helpScreenState.saved.cursor.column);
}

}  // namespace gm::message
