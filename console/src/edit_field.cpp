// The in-place field editor: overwrite mode over a field already shown on the screen.

#include <algorithm>

#include "console/console.h"
#include "console/program_state.h"

namespace gm::console {

namespace {

// Edits console.inputBuffer in place and never loads or paints the field first, so the buffer must
// already hold what the screen shows. Otherwise the first redraw brings up stale cells and Enter
// can copy them to the destination.
class FieldEditor {
  public:
    FieldEditor(std::uint8_t length, std::uint8_t characterClass, bios::CursorPos start)
        : length_(length), class_(characterClass), start_(start) {}

    EditEnd run(std::uint8_t* destination);

  private:
    // Counts cells across the 80-column screen so that a field may run on into the next row: from
    // row 5, column 78, cell 3 is 481, that is row 6, column 1.
    bios::CursorPos cellPosition(int k) const {
        int linear = start_.row * 80 + start_.column + k;
        return bios::CursorPos{static_cast<std::uint8_t>(linear / 80),
                               static_cast<std::uint8_t>(linear % 80)};
    }
    void moveCursorToCell(int k) {
        bios::CursorPos p = cellPosition(k);
        setCursor(p.row, p.column);
    }
    // Shows buffer cell k in the colour already on the screen.
    void showCell(int k) {
        moveCursorToCell(k);
        putCharKeepingColour(buffer()[k]);
    }
    // Shows cells from..length-1; the cursor goes back to cell i.
    void redrawFrom(int from) {
        for (int k = from; k < length_; ++k) showCell(k);
        moveCursorToCell(i_);
    }
    std::uint8_t* buffer() { return console.inputBuffer.data(); }
    std::uint8_t fillCharacter() const {
        if (class_ == CharClass::Phone) return '-';
        if (class_ == CharClass::Number) return '0';
        return ' ';
    }
    // Blocks the arrow keys only: typing and Backspace still move the cursor in these classes.
    bool cursorLocked() const { return class_ == CharClass::File || class_ == CharClass::Pattern; }

    void deleteAtCursor();
    void insertAtCursor();
    void right();
    void left();
    void backspace();
    void type(std::uint8_t ch);

    int length_;
    std::uint8_t class_;
    bios::CursorPos start_;
    // Stays within 0..length_; length_ means past the last cell, where Del, Ins, Right and typing
    // just beep.
    int i_ = 0;
    // Set by any accepted edit, even one that puts back the same character.
    bool changed_ = false;
};

void FieldEditor::deleteAtCursor() {
    if (i_ == length_) {
        beepAndFlush();
        return;
    }
    std::uint8_t* b = buffer();
    // Closes the gap from the left: "ABCD" with the cursor on B becomes "ACD ". On the last cell
    // the range is empty and the cell is just blanked.
    std::copy(b + i_ + 1, b + length_, b + i_);
    b[length_ - 1] = ' ';
    redrawFrom(i_);
    changed_ = true;
}

void FieldEditor::insertAtCursor() {
    if (i_ == length_) {
        beepAndFlush();
        return;
    }
    std::uint8_t* b = buffer();
    if (i_ == length_ - 1) {
        b[i_] = ' ';
    } else if (b[length_ - 1] != ' ') {
        beepAndFlush();  // no room: the last cell holds a character
        return;
    } else {
        // The ranges overlap and move right, so the copy has to start at the end. In a Number
        // field "12  " with the cursor on 2 becomes "102 ".
        std::copy_backward(b + i_, b + length_ - 1, b + length_);
        b[i_] = fillCharacter();
    }
    redrawFrom(i_);
    changed_ = true;
}

void FieldEditor::right() {
    if (i_ == length_ || cursorLocked()) {
        beepAndFlush();
        return;
    }
    // Only names may be walked over blanks; other fields end at their first blank.
    if (buffer()[i_] == ' ' && class_ != CharClass::Name) return;
    ++i_;
    cursorRight();
}

void FieldEditor::left() {
    if (i_ == 0 || cursorLocked()) {
        beepAndFlush();
        return;
    }
    --i_;
    cursorLeft();
}

void FieldEditor::backspace() {
    if (i_ == 0) {
        beepAndFlush();
        return;
    }
    // Stepping back first lets deleteAtCursor remove the character to the left, and makes
    // Backspace work from past the last cell too.
    --i_;
    cursorLeft();
    deleteAtCursor();
}

void FieldEditor::type(std::uint8_t ch) {
    if (i_ == length_ || !classAccepts(class_, ch)) {
        beepAndFlush();
        return;
    }
    buffer()[i_] = storedCharacter(class_, ch);
    showCell(i_);
    ++i_;
    moveCursorToCell(i_);
    changed_ = true;
}

EditEnd FieldEditor::run(std::uint8_t* destination) {
    moveCursorToCell(0);
    for (;;) {
        std::uint16_t key = readKey();
        // The whole key word is compared first, because extended keys carry no character; those
        // not handled here end up at the 0x00 beep below.
        switch (key) {
            case Key::Del: deleteAtCursor(); continue;
            case Key::Ins: insertAtCursor(); continue;
            case Key::Right: right(); continue;
            case Key::Left: left(); continue;
            default: break;
        }
        std::uint8_t ch = charOf(key);
        if (ch == 0x00) {
            beepAndFlush();
        } else if (ch == Char::Backspace) {
            backspace();
        } else if (ch == Char::Enter) {
            // This is the cursor's cell, not the text length: Enter pressed at once gives 0 even
            // for a full field.
            console.inputCount = static_cast<std::uint8_t>(i_);
            if (changed_) {
                dataChanged = kFlagSet;
                // All length_ cells are copied, trailing blanks included, with no terminator. With
                // a null destination the result stays in the buffer alone.
                if (destination) std::copy(buffer(), buffer() + length_, destination);
            }
            return EditEnd::Enter;
        } else if (ch == Char::Esc) {
            // The destination is untouched, but the buffer keeps the abandoned edits.
            dataChanged = kFlagClear;
            return EditEnd::Escape;
        } else {
            type(ch);
        }
    }
}

}  // namespace

EditEnd editField(std::uint8_t length, std::uint8_t characterClass, bios::CursorPos start,
                  std::uint8_t* destination) {
    // A length of 0 becomes 1, so a non-null destination needs room for at least one byte.
    length =
        std::clamp<std::uint8_t>(length, 1, static_cast<std::uint8_t>(console.inputBuffer.size()));
    console.inputMaxLength = length;
    console.inputClass = characterClass;
    console.fieldStart = start;
    console.fieldDestination = destination;
    return FieldEditor(length, characterClass, start).run(destination);
}

// A bare nullptr fits both overloads equally well and does not compile; the caller has to give the
// pointer a type.
EditEnd editField(std::uint8_t length, std::uint8_t characterClass, bios::CursorPos start,
                  char* destination) {
    return editField(length, characterClass, start, reinterpret_cast<std::uint8_t*>(destination));
}

}  // namespace gm::console
