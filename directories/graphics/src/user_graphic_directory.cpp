/*
 * Runs the user graphics list: a key is read, graphicListMove turns cursor keys into a move, and
 * the other keys edit, delete, leave or beep. Painting, highlighting and page choice depend on
 * selectedGraphic, so it must be set before a page is shown and changed only after the old
 * highlight is removed. editorGraphic carries the place to the editor or the delete question and
 * back, after which the list is repainted from it.
 */
#include "directories/user_graphic_directory.h"

#include <string_view>

#include "console/console.h"
#include "data/graphic_directory_screen.h"
#include "directories/graphic_list_moves.h"
#include "directories/graphic_row_text.h"
#include "graphic_editor/graphic_editor.h"
#include "graphics/graphic_delete_question.h"
#include "graphics/graphic_status.h"
#include "graphics/graphic_store.h"
#include "platform/pc.h"

namespace gm::directories {

namespace {

namespace Row = data::GraphicRow;
namespace Colour = data::GraphicRowColour;

std::uint8_t screenRow(int place) {
    return static_cast<std::uint8_t>(Row::kFirstRow + place % GRAPHIC_LIST_PAGE);
}

// Digit by digit through DOS console output, in the colour the cells hold.
void printAt(std::uint8_t row, std::uint8_t column, std::string_view text) {
    console::setCursor(row, column);
    for (char c : text) console::printChar(static_cast<std::uint8_t>(c));
}

// Blanks `cells` cells from `column` in `attribute`, so the row needs no screen records again.
void clearCells(std::uint8_t row, std::uint8_t column, std::uint8_t attribute) {
    console::setCursor(row, column);
    bios::writeCharAttr(' ', attribute, Row::kClearCells);
}

// Name bytes go straight into the cells: a stray "$" or control byte in a file's name shows as
// its character instead of ending or steering the output.
void writeNameCells(std::uint8_t row, const graphics::GraphicHeader& h) {
    const std::string name = graphicNameText(h);
    for (std::size_t i = 0; i < name.size(); ++i) {
        // The cursor is placed for each byte, so the loop does not depend on the write advancing
        // it.
        console::setCursor(row, static_cast<std::uint8_t>(Row::kName + i));
        bios::writeCharAttr(static_cast<std::uint8_t>(name[i]), Colour::kDefined);
    }
}

// Prints over whatever the row showed before. The clear must come before the column texts, because
// it both removes old characters and sets the colour that printAt then takes from the cells.
void paintRow(int place) {
    const std::uint8_t row = screenRow(place);
    printAt(row, Row::kNumber, graphicNumberText(place));
    const graphics::GraphicHeader h = graphics::graphicHeader(place);
    if (!h.defined()) {
        clearCells(row, Row::kUndefinedClear, Colour::kUndefined);
        console::setCursor(row, Row::kName);
        console::printText(data::GRAPHIC_NOT_DEFINED_TEXT);
        return;
    }
    clearCells(row, Row::kDefinedClear, Colour::kDefined);
    writeNameCells(row, h);
    printAt(row, Row::kDate, graphicDateText(h));
    printAt(row, Row::kTime, graphicTimeText(h));
    printAt(row, Row::kFields, blankPadded(h.fields, 3));
    printAt(row, Row::kLength, blankPadded(h.length, 3));
    // One digit wide, so a speed of 10 or more would show its last digit.
    printAt(row, Row::kSpeed, zeroPadded(h.speed, 1));
    printAt(row, Row::kSize, blankPadded(h.height, 2));
}

void recolourNumber(int place, std::uint8_t attribute) {
    console::recolourSpan({screenRow(place), Row::kHighlightStart}, Row::kHighlightCells,
                          attribute);
}

void highlight() {
    recolourNumber(selectedGraphic, Colour::kSelected);
}
void unhighlight() {
    recolourNumber(selectedGraphic, Colour::kUnselected);
}

void showPage() {
    // Place 37 gives top 30, so places 30-39 are painted.
    const int top = selectedGraphic - selectedGraphic % GRAPHIC_LIST_PAGE;
    for (int p = top; p < top + GRAPHIC_LIST_PAGE; ++p) paintRow(p);
    highlight();
}

void paintList() {
    console::paintScreen(data::USER_GRAPHICS_SCREEN);
    showPage();
}

// The list again with the place the graphic editor gives back, and what it has to report.
void returnToGraphicDirectory(
    graphics::GraphicFileStatus status = graphics::GraphicFileStatus::Done) {
    // Taken from editorGraphic because the editor may give back another place than it was handed.
    selectedGraphic = editorGraphic;
    paintList();
    // Comes after the repaint, which would otherwise paint over anything the status puts on the
    // screen.
    graphics::showGraphicStatus(status);
}

void moveSelection(const ListMove& m) {
    if (m.refused) {
        console::beepAndFlush();
        return;
    }
    // Needed even when a new page follows: paintRow prints the number in the colour its cells
    // hold, so the old highlight would stay on that row.
    unhighlight();
    selectedGraphic = static_cast<std::uint16_t>(m.place);
    if (m.showPage)
        showPage();
    else
        highlight();
}

void deleteSelected() {
    editorGraphic = selectedGraphic;
    const graphics::DeleteRequest r = graphics::askToDeleteGraphic(editorGraphic);
    // When no question was asked, the list is left as it stands, without a repaint.
    if (r.asked) returnToGraphicDirectory(r.status);
}

void editSelected() {
    editorGraphic = selectedGraphic;
    // The editor runs while the argument is evaluated, so editorGraphic already holds its answer
    // when the selection is read back.
    returnToGraphicDirectory(graphics::editGraphic(editorGraphic));
}

}  // namespace

void userGraphicDirectory() {
    selectedGraphic = 0;
    paintList();
    for (;;) {
        const std::uint16_t key = console::readKey();
        // A refused move is still a value and beeps in moveSelection; nullopt alone lets the key
        // reach the tests below.
        if (auto m = graphicListMove(selectedGraphic, key)) {
            moveSelection(*m);
        } else if (key == console::Key::F2 || console::charOf(key) == console::Char::Enter) {
            editSelected();
        } else if (key == console::Key::F4) {
            deleteSelected();
        } else if (console::charOf(key) == console::Char::Esc) {
            return;
        } else {
            console::beepAndFlush();
        }
    }
}

}  // namespace gm::directories
