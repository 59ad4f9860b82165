// Cursor keys, and the graphic growing in field 1 as the cursor goes right.

#include <algorithm>

#include "console/console.h"
#include "editor_steps.h"
#include "graphics/graphic_limits.h"

namespace gm::graphics::editor {

namespace {

GraphicEditorState& ed = graphicEditor;
constexpr int TAB_COLUMNS = 4;
constexpr std::uint16_t TAB_KEY = 0x0F09;

// Past the end of the graphic only field 1 may grow it. At column 5 of 5 the length becomes 6 and
// the cursor follows. A cursor already beyond the end, say column 10 of 5, has the length brought
// up to it and stays at 10, if the limit allows.
bool right() {
    if (ed.column < ed.length) {
        ++ed.column;
        return true;
    }
    if (ed.field != 1 || !lengthenTo(std::max(ed.length + 1, ed.column))) return false;
    ed.column = std::min(ed.column + 1, ed.length);
    return true;
}

// The first press goes to the top left dot of the current field, a second one from there to field
// 1; false once both are reached.
bool home() {
    if (ed.row == 1 && ed.column == 1) {
        if (ed.field == 1) return false;
        ed.field = 1;
    }
    ed.row = 1, ed.column = 1;
    return true;
}

// Works like home, but keeps the row: first the last column, then the last field.
bool end() {
    const int last = std::min(ed.length, ed.displayedLength);
    if (ed.column == last) {
        if (ed.field == ed.fields) return false;
        ed.field = ed.fields;
    }
    ed.column = last;
    return true;
}

// Within 1..limit; false when it stays where it was.
bool moveTo(int& value, int wanted, int limit) {
    const int next = std::clamp(wanted, 1, limit);
    if (next == value) return false;
    value = next;
    return true;
}

}  // namespace

// The longest the graphic may become with its present number of fields. With 20 fields 16 high, 76
// columns allow only 3000 / 152 = 19 fields, so the limit is 75 if the display is at least that
// wide.
int lengthLimit() {
    int limit = ed.displayedLength;
    while (limit > ed.length && maximumFields(limit, ed.height) < ed.fields) --limit;
    // A graphic already longer than the display keeps its length.
    return std::max(limit, ed.length);
}

// Grows as far as the limit allows and counts a partial growth as success: asked for 80 with a
// limit of 75, it sets 75 and returns true.
bool lengthenTo(int columns) {
    const int next = std::min(columns, lengthLimit());
    if (next <= ed.length) return false;
    ed.length = next;
    return true;
}

namespace {

bool cursorMove(std::uint16_t key) {
    using console::Key::Down, console::Key::End, console::Key::Home, console::Key::Left,
        console::Key::PgDn, console::Key::PgUp, console::Key::Right, console::Key::ShiftTab,
        console::Key::Up;
    switch (key) {
        case Up: return moveTo(ed.row, ed.row - 1, ed.height);
        case Down: return moveTo(ed.row, ed.row + 1, ed.height);
        case Left: return moveTo(ed.column, ed.column - 1, ed.displayedLength);
        case Right: return right();
        case ShiftTab: return moveTo(ed.column, ed.column - TAB_COLUMNS, ed.displayedLength);
        case Home: return home();
        case End: return end();
        case PgUp: return moveTo(ed.field, ed.field + 1, ed.fields);
        case PgDn: return moveTo(ed.field, ed.field - 1, ed.fields);
        default: break;  // Tab
    }
    // Tab never lengthens the graphic: from column 8 of 10 it stops at 10. Taking the larger of
    // length and column keeps it from pulling a cursor beyond the end backwards.
    return moveTo(ed.column, ed.column + TAB_COLUMNS, std::max(ed.length, ed.column));
}

// Has to list the same keys as the switch in cursorMove, whose default takes whatever else gets
// through as Tab.
bool isCursorKey(std::uint16_t key) {
    using namespace console::Key;
    for (std::uint16_t k : {Up, Down, Left, Right, ShiftTab, Home, End, PgUp, PgDn})
        if (key == k) return true;
    return key == TAB_KEY;
}

}  // namespace

FieldKeyResult cursorKey(std::uint16_t key) {
    if (!isCursorKey(key)) return FieldKeyResult::NotMine;
    return cursorMove(key) ? FieldKeyResult::Done : FieldKeyResult::Refused;
}

}  // namespace gm::graphics::editor
