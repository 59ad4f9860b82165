// Cursor keys, and the graphic growing in field 1 as the cursor goes right.

#include <algorithm>

#include "console/console.h"
#include "console/program_state.h"
#include "editor_steps.h"
#include "graphics/graphic_limits.h"

namespace gm::graphics::editor {

namespace {

// Turns one cursor key into a move of the shared graphicEditor position. cursorKey filters out
// foreign keys and hands the rest to cursorMove, which changes row, column or field, mostly
// through moveTo. A false result means nothing moved and becomes Refused. Going right at the end
// of field 1 also lengthens the graphic, through lengthenTo and the limit from lengthLimit.
constexpr int TAB_COLUMNS = 4;
constexpr std::uint16_t TAB_KEY = 0x0F09;

bool right() {
    if (graphicEditor.column < graphicEditor.length) {
        ++graphicEditor.column;
        return true;
    }
    // With the cursor past the end, the length first catches up: length 5 and column 10 ask for 10
    // columns, and the cursor stays at 10. At the end itself, length 5 and column 5 give length 6
    // and column 6.
    if (graphicEditor.field != 1 ||
        !lengthenTo(std::max(graphicEditor.length + 1, graphicEditor.column)))
        return false;
    graphicEditor.column = std::min(graphicEditor.column + 1, graphicEditor.length);
    return true;
}

bool home() {
    // The first press goes to the corner of the current field; a second press there goes on to
    // field 1.
    if (graphicEditor.row == 1 && graphicEditor.column == 1) {
        if (graphicEditor.field == 1) return false;
        graphicEditor.field = 1;
    }
    graphicEditor.row = 1, graphicEditor.column = 1;
    return true;
}

bool end() {
    const int last = std::min(graphicEditor.length, graphicEditor.displayedLength);
    // Already at the last column, the key jumps to the last field instead. The row stays as it is.
    if (graphicEditor.column == last) {
        if (graphicEditor.field == graphicEditor.fields) return false;
        graphicEditor.field = graphicEditor.fields;
    }
    graphicEditor.column = last;
    return true;
}

// Within 1..limit; false when it stays where it was.
bool moveTo(int& value, int wanted, int limit) {
    // The limit must be at least 1, or the clamp has no valid range.
    const int next = std::clamp(wanted, 1, limit);
    if (next == value) return false;
    value = next;
    return true;
}

}  // namespace

int lengthLimit() {
    // Walks down from the sign length until the current number of fields still fits, stopping at
    // the present length, so the limit never asks for a shorter graphic.
    int limit = graphicEditor.displayedLength;
    while (limit > graphicEditor.length &&
           maximumFields(limit, graphicEditor.height) < graphicEditor.fields)
        --limit;
    return std::max(limit, graphicEditor.length);
}

bool lengthenTo(int columns) {
    const int next = std::min(columns, lengthLimit());
    if (next <= graphicEditor.length) return false;
    graphicEditor.length = next;
    // Set only after real growth; a refused request leaves the data unmarked.
    dataChanged = kFlagSet;
    return true;
}

namespace {

bool cursorMove(std::uint16_t key) {
    using console::Key::Down, console::Key::End, console::Key::Home, console::Key::Left,
        console::Key::PgDn, console::Key::PgUp, console::Key::Right, console::Key::ShiftTab,
        console::Key::Up;
    switch (key) {
        case Up: return moveTo(graphicEditor.row, graphicEditor.row - 1, graphicEditor.height);
        case Down: return moveTo(graphicEditor.row, graphicEditor.row + 1, graphicEditor.height);
        case Left:
            return moveTo(graphicEditor.column, graphicEditor.column - 1,
                          graphicEditor.displayedLength);
        case Right: return right();
        case ShiftTab:
            return moveTo(graphicEditor.column, graphicEditor.column - TAB_COLUMNS,
                          graphicEditor.displayedLength);
        case Home: return home();
        case End: return end();
        case PgUp:
            return moveTo(graphicEditor.field, graphicEditor.field + 1, graphicEditor.fields);
        case PgDn:
            return moveTo(graphicEditor.field, graphicEditor.field - 1, graphicEditor.fields);
        default: break;  // Tab
    }
    // Taking the larger of the two keeps Tab from pulling back a cursor that stands past the end:
    // length 5 and column 10 stay at 10 and are refused.
    return moveTo(graphicEditor.column, graphicEditor.column + TAB_COLUMNS,
                  std::max(graphicEditor.length, graphicEditor.column));
}

bool isCursorKey(std::uint16_t key) {
    using namespace console::Key;
    for (std::uint16_t k : {Up, Down, Left, Right, ShiftTab, Home, End, PgUp, PgDn})
        if (key == k) return true;
    return key == TAB_KEY;
}

}  // namespace

FieldKeyResult cursorKey(std::uint16_t key) {
    // This test must come first, because cursorMove treats a key it does not list as Tab.
    if (!isCursorKey(key)) return FieldKeyResult::NotMine;
    return cursorMove(key) ? FieldKeyResult::Done : FieldKeyResult::Refused;
}

}  // namespace gm::graphics::editor
