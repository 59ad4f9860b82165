// The editing screen's key loop: one key (or mouse action) at a time, the screen rebuilt after
// every change, the bell for every refusal.

#include <optional>

#include "console/console.h"
#include "console/program_state.h"
#include "editor_steps.h"
#include "graphic_editor/editor_links.h"
#include "graphic_fields/field_columns.h"
#include "message/key_translation.h"
#include "platform/pc.h"

namespace gm::graphics::editor {

namespace {

constexpr std::uint8_t GREY_KEY = 0xE0;  // the character of the enhanced keyboard's grey keys
constexpr std::uint8_t FIRST_BOLD_DIGIT = 0xA0, LAST_BOLD_DIGIT = 0xA9, BOLD_DIGIT_CHARACTER = 0x10;

// The next key, read with the keyboard function the command line chose (the enhanced one gives
// F11, F12 and the Ctrl and Alt function keys). While none is waiting the mouse is followed, and
// the screen rebuilt when it changed something. Ctrl-C ends the program.
std::uint16_t nextKey() {
    for (;;) {
        if (bios::peekKey(static_cast<std::uint8_t>(keyboardReadFunction + 1))) break;
        if (followMouse()) rebuildScreen();
    }
    std::uint16_t key = bios::waitKey(keyboardReadFunction);
    console::console.shiftState = bios::shiftFlags();
    if (console::charOf(key) == console::Char::CtrlC) quitProgram();
    if (console::charOf(key) == GREY_KEY && (key >> 8) != 0) key &= 0xFF00;
    return key;
}

bool toggleDot(int mode) {  // 0 toggle, 1 light, 2 darken
    WorkField& f = graphicEditor.currentField();
    const int row = graphicEditor.row - 1, column = graphicEditor.column - 1;
    const bool lit = mode == 0 ? !dotAt(f, row, column) : mode == 1;
    setDot(f, row, column, lit);
    dataChanged = kFlagSet;
    return true;
}

// The keys that reach the other screens of the station.
std::optional<bool> linkedKey(std::uint16_t key) {
    const std::uint8_t ch = console::charOf(key);
    if (ch == '[' || ch == '{') {
        // Leaving the catalogue without a picture is the operator's choice, not a refusal.
        const std::optional<int> picture = choosePictureForEditor();
        return !picture || typePicture(*picture);
    }
    if (key == console::Key::F10) {
        cameraIntoCurrentField();
        return true;
    }
    if (key == graphicKeyA) {
        // A graphic loaded from a library may use other sign lines than the one before.
        const int lines = linesForHeight(graphicEditor.height);
        libraryScreenForEditor();
        const int now = linesForHeight(graphicEditor.height);
        if (now != lines) prepareSign(now);
        return true;
    }
    if (key == graphicKeyB) {
        fontScreenForEditor();
        return true;
    }
    return std::nullopt;
}

// Characters through the message editor's keyboard map.
bool typedKey(std::uint16_t key) {
    const message::MappedKey mapped = message::mapKey(key, console::console.shiftState);
    if (mapped.role != message::KeyRole::Stored) return false;
    const std::uint8_t b = mapped.byte;
    if (b >= 0x20 && b <= 0x7F) return typeCharacter(b);
    if (b >= FIRST_BOLD_DIGIT && b <= LAST_BOLD_DIGIT)
        return typeCharacter(
            static_cast<std::uint8_t>(b - FIRST_BOLD_DIGIT + BOLD_DIGIT_CHARACTER));
    return false;
}

}  // namespace

GraphicFileStatus runEditingScreen() {
    limitMouse();
    rebuildScreen();
    for (;;) {
        const std::uint16_t key = nextKey();
        const std::uint8_t ch = console::charOf(key);
        bool done = false;
        if (ch == console::Char::Esc) {
            graphicEditor.name = graphicEditor.savedName;
            return GraphicFileStatus::Done;
        } else if (key == console::Key::F5) {
            GraphicFileStatus status;
            if (saveFromEditor(status) == SaveEnd::Left) return status;
            done = true;
        } else if (key == console::Key::F1) {
            showHelp();
            // The pixels are back; drawing the screen again gives the text dumps their words.
            done = true;
        } else if (FieldKeyResult r = fieldKey(key, console::console.shiftState);
                   r != FieldKeyResult::NotMine) {
            done = r == FieldKeyResult::Done;
        } else if (FieldKeyResult c = cursorKey(key); c != FieldKeyResult::NotMine) {
            done = c == FieldKeyResult::Done;
        } else if (ch == console::Char::Enter) {
            done = toggleDot(0);
        } else if (ch == '+' || ch == '-') {
            done = toggleDot(ch == '+' ? 1 : 2);
        } else if (std::optional<bool> linked = linkedKey(key)) {
            done = *linked;
        } else {
            done = typedKey(key);
        }
        if (done)
            rebuildScreen();
        else
            console::beepAndFlush();
    }
}

}  // namespace gm::graphics::editor
