// The editing keys of the sequence fields, which keep their contents on the screen.

#include "console/console.h"
#include "console/program_state.h"
#include "screen_cells.h"
#include "sequence_editor_steps.h"

namespace gm::directories::editor {

namespace {

SequenceEditorState& state() {
    return sequenceEditor;
}

KeyResult refuse() {
    console::beepAndFlush();
    return KeyResult::Stay;
}

bool atStart() {
    return state().fieldRemaining == state().fieldLength;
}
bool atEnd() {
    return state().fieldRemaining == 0;
}

// Every character is taken as typed (letters in upper case) and checked only when F5 saves. It is
// written into the cell itself, so a control character shows as its glyph and moves nothing.
KeyResult type(std::uint8_t ch) {
    if (atEnd()) return refuse();
    if (ch >= 'a' && ch <= 'z') ch = static_cast<std::uint8_t>(ch - 'a' + 'A');
    cells::setCharacter(cursorCell(), ch);
    --state().fieldRemaining;
    dataChanged = kFlagSet;
    console::cursorRight();
    return KeyResult::Stay;
}

KeyResult right() {
    if (atEnd()) return refuse();
    --state().fieldRemaining;
    console::cursorRight();
    return KeyResult::Stay;
}

KeyResult left() {
    if (atStart()) return refuse();
    ++state().fieldRemaining;
    console::cursorLeft();
    return KeyResult::Stay;
}

// The cells after the cursor up to and including the spare cell move one place left; the spare
// cell becomes a highlighted blank.
KeyResult deleteAtCursor() {
    if (atEnd()) return refuse();
    const std::size_t spare = spareCell(state().currentField);
    for (std::size_t c = cursorCell(); c < spare; ++c)
        cells::set(c, cells::character(c + 1), cells::attribute(c + 1));
    cells::set(spare, ' ', data::SELECTED_FIELD_ATTRIBUTE);
    dataChanged = kFlagSet;
    return KeyResult::Stay;
}

KeyResult backspace() {
    if (atStart()) return refuse();
    left();
    return deleteAtCursor();
}

// The cells from the cursor to the last editable one move one place right, the last character
// into the spare cell; the cursor cell becomes a highlighted blank.
KeyResult insertAtCursor() {
    if (atEnd()) return refuse();
    const std::size_t at = cursorCell();
    for (std::size_t c = spareCell(state().currentField); c > at; --c)
        cells::set(c, cells::character(c - 1), cells::attribute(c - 1));
    cells::set(at, ' ', data::SELECTED_FIELD_ATTRIBUTE);
    dataChanged = kFlagSet;
    return KeyResult::Stay;
}

KeyResult moveToField(int step) {
    leaveField();
    int next = (static_cast<int>(state().currentField) + step + 4) % 4;
    state().currentField = static_cast<SequenceFieldId>(next);
    selectField();
    return KeyResult::Stay;
}

}  // namespace

KeyResult editingKey(std::uint16_t key) {
    namespace Key = console::Key;
    namespace Char = console::Char;
    const std::uint8_t ch = console::charOf(key);
    switch (ch) {
        case 0x00: break;
        case Char::Enter:
        case Char::Tab: return moveToField(+1);
        case Char::Esc: return KeyResult::Leave;
        case Char::Backspace: return backspace();
        default: return type(ch);
    }
    switch (key) {
        case Key::Right: return right();
        case Key::Left: return left();
        case Key::Del: return deleteAtCursor();
        case Key::Ins: return insertAtCursor();
        case Key::ShiftTab: return moveToField(-1);
        case Key::F5: return save();
        case Key::F10: return KeyResult::Leave;
        default: return refuse();
    }
}

}  // namespace gm::directories::editor
