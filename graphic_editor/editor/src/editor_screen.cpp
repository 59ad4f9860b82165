// The editing screen: the sign showing the current field with the cursor dot, the length bar,
// the status texts and the key summary.

#include <algorithm>
#include <string>

#include "config/config_record.h"
#include "config/tick_service.h"
#include "data/graphic_editor_texts.h"
#include "editor_steps.h"
#include "message/editor_preview.h"
#include "platform/pc.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"

namespace gm::graphics::editor {

namespace {

constexpr std::uint8_t GRID_COLUMNS = 40;
constexpr std::uint8_t GRID_ROWS = 25;
// Half-bytes of a FrameBuffer dot: the cursor green on a dark dot, red on a lit one.
constexpr std::uint8_t CURSOR_ON_DARK = 0x5;
constexpr std::uint8_t CURSOR_ON_LIT = 0xA;

// The value starts in the cell right after the label's last character.
void label(data::TextPlace at, std::string_view text, const std::string& value) {
    writeAt(at.row, at.column, text, data::GRAPHIC_LABEL_COLOUR);
    writeAt(at.row, static_cast<std::uint8_t>(at.column + text.size()), value,
            data::GRAPHIC_VALUE_COLOUR);
}

// Holds the value to three digits at most: 1200 is shown as 999 and a negative number as 0.
std::string number(int n) {
    return std::to_string(std::clamp(n, 0, 999));
}

void drawCursorDot(simulator::SimSign& simSign) {
    using namespace simulator;
    const int line = (graphicEditor.row - 1) / 8;
    const int dot = (graphicEditor.row - 1) % 8;
    const int x = graphicEditor.column - 1;
    // Bit 0 of a column byte is the top dot of its line.
    const bool lit = (graphicEditor.currentField()[line][x] >> dot & 1) != 0;
    std::uint8_t& cell = simSign.frameBuffer[static_cast<std::size_t>(
        (lineTopRow(line + 1) + dot) * FRAME_ROW_BYTES + simSign.geometry.origin + x / 2)];
    const std::uint8_t colour = lit ? CURSOR_ON_LIT : CURSOR_ON_DARK;
    // Each byte holds two dots, the even column in the high half: columns 4 and 5 share byte 2.
    // The mask keeps the neighbouring dot as it is.
    cell = x % 2 == 0 ? static_cast<std::uint8_t>((cell & 0x0F) | colour << 4)
                      : static_cast<std::uint8_t>((cell & 0xF0) | colour);
}

void showSign() {
    using namespace simulator;
    SignRenderer& r = message::editorPreview.renderer();
    drawSignFrame(r);
    drawLengthBar(r, graphicEditor.displayedLength, graphicEditor.length);
    // The field is copied into the sign's line buffers, which renderAllLines then draws from.
    for (int line = 0; line < SIGN_LINES; ++line)
        r.sign.lines[line] = graphicEditor.currentField()[line];
    renderAllLines(r, LineSource::LINE_BUFFERS);
    // The cursor goes in after the lines are rendered and before the frame is shown. It exists
    // only in the frame buffer, so the field's own dots stay untouched.
    drawCursorDot(r.sign);
    showFrameNow(r);
}

// The numbers must match the order of MODE_TEXTS: normal, slim, wide.
std::size_t modeIndex() {
    switch (graphicEditor.sizeMode) {
        case simulator::SizeMode::SLIM: return 1;
        case simulator::SizeMode::WIDE: return 2;
        default: return 0;
    }
}

void showStatus() {
    const std::string blank(GRID_COLUMNS, ' ');
    // Blanking the rows above the key summary first keeps a shorter value or font name from
    // leaving old characters behind.
    for (std::uint8_t row = 8; row < data::KEY_SUMMARY_ROW; ++row) writeAt(row, 0, blank, 0);
    label(data::FIELD_NUMBER_PLACE, data::FIELD_NUMBER_LABEL, number(graphicEditor.field));
    label(data::CURSOR_ROW_PLACE, data::CURSOR_ROW_LABEL, number(graphicEditor.row));
    label(data::CURSOR_COLUMN_PLACE, data::CURSOR_COLUMN_LABEL, number(graphicEditor.column));
    label(data::SPEED_PLACE, data::SPEED_LABEL, number(graphicEditor.speed));
    label(data::SIZE_PLACE, data::SIZE_LABEL,
          number(graphicEditor.fields) + std::string(data::SIZE_TIMES) +
              number(graphicEditor.length));
    label(data::MODE_PLACE, data::MODE_LABEL, std::string(data::MODE_TEXTS[modeIndex()]));
    // The value of insertSet is the index, so INSERT_TEXTS must follow the order of the InsertSet
    // values.
    label(data::INSERT_PLACE, data::INSERT_LABEL,
          std::string(data::INSERT_TEXTS[static_cast<std::size_t>(graphicEditor.insertSet)]));
    label(data::FONT_PLACE, data::FONT_LABEL, graphicEditor.font.name);
    for (std::size_t i = 0; i < data::KEY_SUMMARY.size(); ++i)
        writeAt(static_cast<std::uint8_t>(data::KEY_SUMMARY_ROW + i), 0, data::KEY_SUMMARY[i],
                data::GRAPHIC_SUMMARY_COLOUR);
}

}  // namespace

void writeAt(std::uint8_t row, std::uint8_t column, std::string_view text, std::uint8_t colour) {
    for (char ch : text) {
        // Wrapping is checked before each character: four characters from column 38 fill 38 and
        // 39, then 0 and 1 of the next row.
        if (column >= GRID_COLUMNS) column = 0, ++row;
        // Text that runs past the bottom row is dropped.
        if (row >= GRID_ROWS) return;
        bios::setCursorPosition(row, column++);
        bios::writeCharAttr(static_cast<std::uint8_t>(ch), colour);
    }
}

// Overwrites the shared configuration, not a copy of it, with the editor's sign. The values are
// set before setUpSignScreen so that they are in place when the screen is built.
void prepareSign(int lines) {
    config::configuration.lineCount = static_cast<std::uint8_t>(lines);
    config::configuration.signLength = static_cast<std::uint16_t>(graphicEditor.displayedLength);
    // Taller graphics use all eight rows of each line, so the sign shows them.
    config::configuration.displayMode = lines > 1 ? 'M' : graphicEditor.configuredDisplayMode;
    simulator::SignRenderer& sign = message::editorPreview.renderer();
    config::linkTimer = 0;
    simulator::setUpSignScreen(sign);
}

// Redraws everything from graphicEditor, so callers change the state first and then call this.
void rebuildScreen() {
    showSign();
    showStatus();
}

}  // namespace gm::graphics::editor
