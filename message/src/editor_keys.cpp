// Create and edit mode: the cursor keys, insert and delete, F5, and every other key through the
// keyboard map and the entry rules.

#include "config/config_record.h"
#include "console/console.h"
#include "message/editor_preview.h"
#include "message/editor_state.h"
#include "message/entry_rules.h"
#include "message/key_translation.h"
#include "message_help/message_help.h"
#include "message_help/picture_contents.h"
#include "simulator/sign_lines.h"
#include "simulator/sim_sign.h"

namespace gm::message::editor {

namespace {

constexpr std::uint16_t kEscKey = 0x011B;  // Esc itself; Ctrl-[ gives 1Bh with another scan code
constexpr std::size_t kRow = 40;

// False: refused.
bool left() {
    if (state.cursor == 0) return false;
    moveCursor(state.cursor - 1);
    replayToCursor();
    return true;
}

bool right() {
    if (state.cursor >= state.length || state.cursor >= kLastPosition) return false;
    editorPreview.stepByte(*editorPreview.sign, state.buffer[state.cursor]);
    refreshSign();
    moveCursor(state.cursor + 1);
    return true;
}

bool up() {
    if (state.cursor < kRow) return false;
    moveCursor(state.cursor - kRow);
    replayToCursor();
    return true;
}

// A file from outside may fill all 480 cells without an 80h: its text ends past the last cell,
// where the cursor cannot go.
std::size_t lastCursorCell() {
    return std::min(state.length, kLastPosition);
}

bool down() {
    if (state.cursor + kRow > lastCursorCell()) return false;
    moveCursor(state.cursor + kRow);
    replayToCursor();
    return true;
}

bool home() {
    if (state.cursor == 0) return false;
    moveCursor(0);
    simulator::resetSimSign(editorPreview.renderer());
    refreshSign();
    simulator::clearAllLines(editorPreview.renderer());
    refreshSign();
    return true;
}

bool end() {
    if (state.cursor >= lastCursorCell()) return false;
    moveCursor(lastCursorCell());
    replayToCursor();
    return true;
}

bool del() {
    if (state.cursor == 0 || state.cursor >= state.length) return false;
    deleteByte();
    return true;
}

bool toggleInsert() {
    state.insert = !state.insert;
    showInsertLabel();
    return true;
}

// F1: the picture table of contents inside an open picture reference, the help elsewhere. A
// chosen picture's number and "]" are then typed as if by the operator.
bool helpKey() {
    if (!pictureReferenceOpen(state.buffer, state.cursor)) {
        showMessageHelp();
        return true;
    }
    if (std::optional<PictureField> field = choosePicture())
        state.pendingKeys = pictureKeys(*field);
    return true;
}

// The next key: a pending one (a typed character, no shift keys held), else the keyboard's.
std::uint16_t nextKey() {
    if (state.pendingKeys.empty()) return console::readKey();  // Ctrl-C quits
    const auto key = static_cast<std::uint8_t>(state.pendingKeys.front());
    state.pendingKeys.erase(0, 1);
    console::console.shiftState = 0;
    return key;
}

}  // namespace

EditEnd editKeys() {
    for (;;) {
        console::flushKeyboard();  // keys typed while the editor was busy are dropped
        const std::uint16_t key = nextKey();
        bool accepted = true;
        switch (key) {
            case kEscKey: return EditEnd::Left;
            case console::Key::Left: accepted = left(); break;
            case console::Key::Right: accepted = right(); break;
            case console::Key::Up: accepted = up(); break;
            case console::Key::Down: accepted = down(); break;
            case console::Key::Home: accepted = home(); break;
            case console::Key::End: accepted = end(); break;
            case console::Key::Del: accepted = del(); break;
            case console::Key::Ins: accepted = toggleInsert(); break;
            case console::Key::F1: accepted = helpKey(); break;
            case console::Key::F5: {
                EditEnd how = saveKey();
                return how;
            }
            default: {
                const MappedKey mapped = mapKey(key, console::console.shiftState);
                if (mapped.role == KeyRole::Backspace) {
                    accepted = left() && del();
                } else if (mapped.role == KeyRole::Stored &&
                           entryAccepted(state.buffer, state.cursor, mapped.byte,
                                         config::configuration)) {
                    if (std::optional<EditEnd> how = storeByte(mapped.byte)) {
                        state.pendingKeys.clear();
                        return *how;
                    }
                } else {
                    accepted = false;
                }
            }
        }
        if (!accepted) console::beepAndFlush();
    }
}

}  // namespace gm::message::editor
