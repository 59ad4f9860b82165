// The mouse on the sign: the pointer held to the sign's dots, its position the cursor, the left
// button lighting and the right darkening the dot under it.

#include <algorithm>

#include "console/program_state.h"
#include "editor_steps.h"
#include "graphic_fields/field_columns.h"
#include "platform/pc.h"

namespace gm::graphics::editor {

namespace {

// The driver's 640 x 200 screen: a dot is 4 units wide and 2 high; the sign is centred at 320
// and its first dot row lies on scan line 4.
constexpr int CENTRE_X = 320;
constexpr int DOT_WIDTH = 4;
constexpr int TOP_Y = 4;
constexpr int DOT_HEIGHT = 2;
constexpr std::uint8_t LEFT_BUTTON = 0x01;
constexpr std::uint8_t RIGHT_BUTTON = 0x02;

int signLeft() {
    return CENTRE_X - 2 * graphicEditor.displayedLength;
}

// The cursor at the pointer; a column beyond the length in field 1 lengthens the graphic.
bool cursorFromPointer(int x, int y) {
    const int row = std::clamp((y - TOP_Y) / DOT_HEIGHT + 1, 1, graphicEditor.height);
    int column = std::clamp((x - signLeft()) / DOT_WIDTH + 1, 1, graphicEditor.displayedLength);
    if (column > graphicEditor.length) {
        if (graphicEditor.field == 1) lengthenTo(column);
        column = std::min(column, std::max(graphicEditor.length, graphicEditor.column));
    }
    const bool moved = row != graphicEditor.row || column != graphicEditor.column;
    graphicEditor.row = row, graphicEditor.column = column;
    return moved;
}

bool setDotUnderCursor(bool lit) {
    WorkField& f = graphicEditor.currentField();
    if (dotAt(f, graphicEditor.row - 1, graphicEditor.column - 1) == lit) return false;
    setDot(f, graphicEditor.row - 1, graphicEditor.column - 1, lit);
    dataChanged = kFlagSet;
    return true;
}

}  // namespace

void limitMouse() {
    if (!isSet(mousePresent)) return;
    const int width = graphicEditor.displayedLength;
    pc::mouseSetLimits(signLeft() + 2, CENTRE_X + 2 * width - 2, TOP_Y + 1,
                       DOT_HEIGHT * graphicEditor.height + 3);
    // The pointer starts on the cursor's dot; only where it goes from there moves the cursor.
    pc::mouseSetPosition(signLeft() + DOT_WIDTH * (graphicEditor.column - 1) + 2,
                         TOP_Y + DOT_HEIGHT * (graphicEditor.row - 1) + 1);
    const pc::MouseState m = pc::mouseState();
    graphicEditor.mouse = {m.x, m.y, m.buttons};
}

bool followMouse() {
    if (!isSet(mousePresent)) return false;
    const pc::MouseState m = pc::mouseState();
    bool rebuild = false;
    GraphicEditorState::MouseLook& last = graphicEditor.mouse;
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
