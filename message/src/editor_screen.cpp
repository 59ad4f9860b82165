// The editor's screen: the simulated sign on rows 0-7, the labels of row 8, the rule and legends.

#include <string_view>

#include "config/tick_service.h"
#include "data/message_editor_screen.h"
#include "message/editor_preview.h"
#include "message/editor_state.h"
#include "platform/pc.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"
#include "simulator/sim_sign.h"

namespace gm::message::editor {

namespace {

// Cell by cell with the video BIOS: the graphics screen never scrolls, not even at row 24.
void writeAt(std::uint8_t row, std::uint8_t column, std::string_view text, std::uint8_t colour) {
    for (char ch : text) {
        // Text running past the last column is cut off, not wrapped to the next row. The test
        // comes before the cursor call because that call also moves the column on by one for the
        // next character.
        if (column >= data::EDITOR_TEXT_COLUMNS) break;
        bios::setCursorPosition(row, column++);
        bios::writeCharAttr(static_cast<std::uint8_t>(ch), colour);
    }
}

void showLegend(const data::KeyLegend& legend) {
    const std::string rule(data::EDITOR_TEXT_COLUMNS,
                           static_cast<char>(data::EDITOR_RULE_CHARACTER));
    writeAt(data::EDITOR_RULE_ROW, 0, rule, data::EDITOR_RULE_COLOUR);
    const std::string blank(data::EDITOR_TEXT_COLUMNS, ' ');
    // writeAt touches only the cells its text covers, so a legend shorter than the one before
    // would leave the old ending on screen unless both rows were blanked first.
    for (std::uint8_t row : {data::EDITOR_RULE_ROW + 1, data::EDITOR_RULE_ROW + 2})
        writeAt(row, 0, blank, 0);
    writeAt(data::EDITOR_RULE_ROW + 1, 0, legend.first, data::EDITOR_LEGEND_COLOUR);
    writeAt(data::EDITOR_RULE_ROW + 2, 0, legend.second, data::EDITOR_LEGEND_COLOUR);
}

}  // namespace

// Draws the sign and the name label only. The legend, insert label, mode text and text area are
// drawn by review() afterwards, and again after a message is sent, when it calls this a second
// time.
void setUpScreen() {
    simulator::SignRenderer& sign = editorPreview.renderer();
    config::linkTimer = 0;
    simulator::setUpSignScreen(sign);
    writeAt(data::EDITOR_LABEL_ROW, data::EDITOR_NAME_COLUMN, data::EDITOR_NAME_LABEL,
            data::EDITOR_LABEL_COLOUR);
    writeAt(data::EDITOR_LABEL_ROW,
            static_cast<std::uint8_t>(data::EDITOR_NAME_COLUMN + data::EDITOR_NAME_LABEL.size()),
            state.name, data::EDITOR_LABEL_COLOUR);
}

void showEditingLegend() {
    showLegend(data::EDITING_LEGEND);
}
void showReviewLegend() {
    showLegend(data::REVIEW_LEGEND);
}

// The mode shown is passed in because it can differ from editorMode: recreateText shows the create
// text while editorMode is EDIT, so that saving still replaces the stored entry.
void showModeText(EditorMode shownAs) {
    std::string_view text = shownAs == EditorMode::CREATE ? data::CREATE_MODE_TEXT
                            : shownAs == EditorMode::EDIT ? data::EDIT_MODE_TEXT
                                                          : data::REVIEW_MODE_TEXT;
    writeAt(data::EDITOR_LABEL_ROW, data::EDITOR_MODE_COLUMN, text, data::EDITOR_MODE_COLOUR);
}

// Reads state.insert, so callers set the flag first and then call this.
void showInsertLabel() {
    writeAt(data::EDITOR_LABEL_ROW, data::EDITOR_INSERT_COLUMN,
            state.insert ? data::EDITOR_INSERT_LABEL : data::EDITOR_INSERT_BLANK,
            data::EDITOR_LABEL_COLOUR);
}

// Puts the interpreter's result on screen, so it follows each step or replay of the preview. The
// line buffers are rendered before the frame is shown; the other way round the screen would lag
// one change behind.
void refreshSign() {
    simulator::SignRenderer& sign = editorPreview.renderer();
    simulator::renderAllLines(sign, simulator::LineSource::LINE_BUFFERS);
    simulator::saveLines(sign);
    simulator::showFrameNow(sign);
}

}  // namespace gm::message::editor
