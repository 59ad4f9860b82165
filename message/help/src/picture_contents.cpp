// PICTURE TABLE OF CONTENTS: paint the screen, write page 1, highlight the first cell, and move
// the highlight until Enter or Esc.

#include "message_help/picture_contents.h"

#include "console/console.h"
#include "data/picture_contents_screen.h"
#include "message_help/help_screen_state.h"
#include "message_help/saved_screen.h"
#include "platform/pc.h"

namespace gm::message {

namespace {

// Writes over the list rows of the painted screen. Each line sets its own cursor position, so no
// line depends on where the one before it ended.
void writePage(int page) {
    const data::ContentsPage& lines = page == 1 ? data::CONTENTS_PAGE_1 : data::CONTENTS_PAGE_2;
    for (std::size_t r = 0; r < lines.size(); ++r) {
        console::setCursor(static_cast<std::uint8_t>(data::CONTENTS_FIRST_ROW + r), 0);
        console::printText(lines[r]);
    }
}

// Works on the cell stored in the shared state, so that cell must be set before the call.
void paintHighlight(std::uint8_t attribute) {
    console::recolourSpan({helpScreenState.contents.cell.row, helpScreenState.contents.cell.column},
                          data::CONTENTS_CELL_WIDTH, attribute);
}

// The order matters: the old cell loses its bar while the state still names it, and the page
// comparison needs the old page. Storing `to` first would leave the old bar standing and never
// write the other page.
void setHighlight(ContentsCell to) {
    paintHighlight(data::CONTENTS_LIST_ATTRIBUTE);
    if (to.page != helpScreenState.contents.cell.page) writePage(to.page);
    helpScreenState.contents.cell = to;
    paintHighlight(data::CONTENTS_HIGHLIGHT_ATTRIBUTE);
}

// What the screen shows in the highlighted cell's number field.
PictureField readNumberField() {
    PictureField field{};
    // The character is read at the cursor, so the cursor visits each position in turn. The width
    // must not exceed the three characters of PictureField.
    for (std::uint8_t i = 0; i < data::CONTENTS_NUMBER_WIDTH; ++i) {
        console::setCursor(helpScreenState.contents.cell.row,
                           static_cast<std::uint8_t>(helpScreenState.contents.cell.column + i));
        // The low byte holds the character, the high byte its attribute.
        field[i] = static_cast<char>(bios::readCharAttr() & 0xFF);
    }
    return field;
}

// Compares the whole key code, whereas handleKey tests Esc and Enter on the character alone.
std::optional<ContentsMove> moveOf(std::uint16_t key) {
    switch (key) {
        case console::Key::Right: return ContentsMove::Right;
        case console::Key::Left: return ContentsMove::Left;
        case console::Key::Down: return ContentsMove::Down;
        case console::Key::Up: return ContentsMove::Up;
        case console::Key::Home: return ContentsMove::Home;
        case console::Key::End: return ContentsMove::End;
        case console::Key::PgUp:
        case console::Key::PgDn: return ContentsMove::OtherPage;
        default: return std::nullopt;
    }
}

// False when the table of contents closes.
bool handleKey(std::uint16_t key) {
    switch (console::charOf(key)) {
        // Leaves choice as choosePicture reset it, which makes the result nullopt.
        case console::Char::Esc: return false;
        case console::Char::Enter:
            // Has to be read now, while the contents are still on the screen; choosePicture gives
            // the editor's screen back right after.
            helpScreenState.contents.choice = readNumberField();
            return false;
        default: break;
    }
    // An unknown key and a refused move both end as nullopt, and so both beep.
    std::optional<ContentsMove> move = moveOf(key);
    std::optional<ContentsCell> to =
        move ? moveHighlight(helpScreenState.contents.cell, *move) : std::nullopt;
    if (to) {
        setHighlight(*to);
    } else {
        console::beepAndFlush();
    }
    return true;
}

}  // namespace

std::optional<PictureField> choosePicture() {
    openOverEditorScreen();
    console::paintScreen(data::PICTURE_CONTENTS_SCREEN);
    // Drops the choice of an earlier opening, which Esc would otherwise return, and puts the
    // highlight on the default cell before it is painted.
    helpScreenState.contents = ContentsState{};
    writePage(helpScreenState.contents.cell.page);
    paintHighlight(data::CONTENTS_HIGHLIGHT_ATTRIBUTE);
    while (handleKey(console::readKey())) {  // Ctrl-C quits inside readKey
    }
    giveEditorScreenBack();
    return helpScreenState.contents.choice;
}

std::string pictureKeys(const PictureField& field) {
    std::size_t first = 0;
    while (first < field.size() && field[first] == ' ') ++first;
    // A field of blanks only moves `first` to the end, which leaves just the bracket.
    return std::string(field.begin() + static_cast<std::ptrdiff_t>(first), field.end()) + ']';
}

std::optional<int> choosePictureNumber() {
    std::optional<PictureField> field = choosePicture();
    if (!field) return std::nullopt;
    std::string digits = pictureKeys(*field);
    // Takes off the closing bracket; pictureKeys always adds one, so the string is not empty here.
    digits.pop_back();
    if (digits.empty()) return std::nullopt;
    int number = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        // For "100" the number grows as 1, 10, 100; three digits reach 999 at most, so it cannot
        // overflow.
        number = number * 10 + (c - '0');
    }
    // Digits alone are not enough: 0 and 101 to 999 are turned away here.
    if (number < 1 || number > 100) return std::nullopt;
    return number;
}

}  // namespace gm::message
