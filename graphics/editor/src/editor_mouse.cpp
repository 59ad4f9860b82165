// The mouse on the sign: the pointer held to the sign's dots, its position the cursor, the left
// button lighting and the right darkening the dot under it.

#include <algorithm>

#include "console/program_state.h"
#include "editor_steps.h"
#include "graphic_fields/field_columns.h"
#include "platform/pc.h"

namespace gm::graphics::editor {

namespace {

GraphicEditorState& ed = graphicEditor;

// The driver's 640 x 200 screen: a dot is 4 units wide and 2 high; the sign is centred at 320
// and its first dot row lies on scan line 4.
constexpr int CENTRE_X = 320;
constexpr int DOT_WIDTH = 4;
constexpr int TOP_Y = 4;
constexpr int DOT_HEIGHT = 2;
constexpr std::uint8_t LEFT_BUTTON = 0x01;
constexpr std::uint8_t RIGHT_BUTTON = 0x02;

struct LastLook {
    int x = -1, y = -1;
    std::uint8_t buttons = 0;
};
LastLook last;

int signLeft() { return CENTRE_X - 2 * ed.displayedLength; }

// The cursor at the pointer; a column beyond the length in field 1 lengthens the graphic.
bool cursorFromPointer(int x, int y) {
    const int row = std::clamp((y - TOP_Y) / DOT_HEIGHT + 1, 1, ed.height);
    int column = std::clamp((x - signLeft()) / DOT_WIDTH + 1, 1, ed.displayedLength);
    if (column > ed.length) {
        if (ed.field == 1) lengthenTo(column);
        column = std::min(column, std::max(ed.length, ed.column));
    }
    const bool moved = row != ed.row || column != ed.column;
    ed.row = row, ed.column = column;
    return moved;
}

bool setDotUnderCursor(bool lit) {
    WorkField& f = ed.currentField();
    if (dotAt(f, ed.row - 1, ed.column - 1) == lit) return false;
    setDot(f, ed.row - 1, ed.column - 1, lit);
    dataChanged = kFlagSet;
    return true;
}

}  // namespace

void limitMouse() {
    if (!isSet(mousePresent)) return;
    pc::mouseSetLimits(signLeft() + 2, CENTRE_X + 2 * ed.displayedLength - 2, TOP_Y + 1,
                       DOT_HEIGHT * ed.height + 3);
    last = {};
}

bool followMouse() {
    if (!isSet(mousePresent)) return false;
    const pc::MouseState m = pc::mouseState();
    bool rebuild = false;
    if (m.x != last.x || m.y != last.y) rebuild = cursorFromPointer(m.x, m.y);
    const std::uint8_t buttons = m.buttons & (LEFT_BUTTON | RIGHT_BUTTON);
    const bool both = buttons == (LEFT_BUTTON | RIGHT_BUTTON);
    if (both) {
        if (last.buttons != buttons) dos::directOutput(0x07);
    } else if (buttons == LEFT_BUTTON) {
        rebuild = setDotUnderCursor(true) || rebuild;
    } else if (buttons == RIGHT_BUTTON) {
        rebuild = setDotUnderCursor(false) || rebuild;
    }
    last = {m.x, m.y, buttons};
    return rebuild;
}

}  // namespace gm::graphics::editor
