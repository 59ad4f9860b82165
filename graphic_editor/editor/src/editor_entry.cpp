// Opening a slot: the size question for an empty one, the preview of a defined one, and the
// editing screen; leaving puts the configured sign back.

#include <algorithm>
#include <optional>
#include <string>

#include "config/config_record.h"
#include "console/console.h"
#include "console/program_state.h"
#include "data/graphic_editor_texts.h"
#include "editor_steps.h"
#include "graphic_editor/graphic_editor.h"
#include "graphics/graphic_files.h"
#include "graphics/graphic_store.h"
#include "message/editor_preview.h"
#include "message/interpreter.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_screen.h"

namespace gm::graphics {

namespace {

// Runs one visit to the editor for a slot, from entry to exit. editGraphic copies the configured
// sign into graphicEditor, resets the working state, then takes a defined slot through the preview
// and loading, or an empty one through the size question. Both ways meet at the editing screen.
// Once the copy is taken, each way out passes through restoreConfiguredSign, which writes the copy
// back, so the copy must come before the other steps.
void rememberConfiguredSign() {
    const config::ConfigRecord& c = config::configuration;
    graphicEditor.configuredLines = c.lineCount;
    graphicEditor.configuredLength = c.signLength;
    graphicEditor.configuredDisplayMode = c.displayMode;
    // Clamped to at least 1 because the cursor limits rely on it; configuredLength keeps the
    // unclamped value for putting back.
    graphicEditor.displayedLength = std::clamp<int>(c.signLength, 1, WORK_COLUMNS);
}

// A fresh editor on slot `slot`: the work area cleared, the standard font, nothing changed.
void startEditor(int slot) {
    graphicEditor.slot = slot;
    graphicEditor.work.clear();
    graphicEditor.block = {};
    // Positions count from 1, and currentField() subtracts 1 to index the work area, so 0 would be
    // out of range.
    graphicEditor.field = graphicEditor.row = graphicEditor.column = 1;
    graphicEditor.fields = graphicEditor.length = 1;
    graphicEditor.height = 7;
    graphicEditor.speed = DEFAULT_SPEED;
    graphicEditor.sizeMode = simulator::SizeMode::NORMAL;
    graphicEditor.insertSet = graphicEditor.setBeforePicture = InsertSet::CHAR;
    resetStandardFont();
    dataChanged = kFlagClear;
}

// The height for an empty slot: asked on a sign of two or three lines. nullopt for a refused
// answer (after the bell).
std::optional<int> askSize() {
    // A sign of more than three lines gets the three-line question.
    const int lines = std::min<int>(graphicEditor.configuredLines, 3);
    if (lines <= 1) return 7;
    editor::prepareSign(lines);
    const auto& question =
        lines == 2 ? data::SIZE_QUESTION_TWO_LINES : data::SIZE_QUESTION_THREE_LINES;
    editor::writeAt(data::SIZE_QUESTION_PLACE.row, data::SIZE_QUESTION_PLACE.column, question,
                    data::GRAPHIC_PROMPT_COLOUR);
    const std::uint8_t answer = console::charOf(console::readKey());
    if (answer == '1') return 7;
    if (answer == '2') return 16;
    // On a two-line sign the answer 3 falls through to the bell. There is no second try:
    // editGraphic leaves the editor on nullopt.
    if (answer == '3' && lines == 3) return 24;
    console::beepAndFlush();
    return std::nullopt;
}

// The graphic played by the interpreter until Esc (false) or F2 (true).
bool preview(const GraphicHeader& header) {
    editor::prepareSign(linesForHeight(header.height));
    using data::PREVIEW_NUMBER_PLACE, data::PREVIEW_SELECT_PLACE;
    const std::string number = std::to_string(FIRST_GRAPHIC_NUMBER + graphicEditor.slot);
    editor::writeAt(PREVIEW_NUMBER_PLACE.row, PREVIEW_NUMBER_PLACE.column,
                    std::string(data::PREVIEW_NUMBER_LABEL) + number, data::GRAPHIC_LABEL_COLOUR);
    const auto& lines = data::PREVIEW_SELECT_LINES;
    editor::writeAt(PREVIEW_SELECT_PLACE.row, PREVIEW_SELECT_PLACE.column, lines[0],
                    data::GRAPHIC_LABEL_COLOUR);
    // The options start where the first line's text ends: a text of 8 characters at column 10 puts
    // them at column 18, from the row below.
    const auto optionColumn =
        static_cast<std::uint8_t>(PREVIEW_SELECT_PLACE.column + lines[0].size());
    for (std::size_t i = 1; i < lines.size(); ++i)
        editor::writeAt(static_cast<std::uint8_t>(PREVIEW_SELECT_PLACE.row + i), optionColumn,
                        lines[i], data::GRAPHIC_VALUE_COLOUR);
    message::Interpreter& interpreter = message::editorPreview.sign->interpreter;
    // The interpreter is shared, so its mode is kept here and put back once playing ends.
    const EditorMode before = interpreter.mode();
    interpreter.mode() = EditorMode::PREVIEW;
    // The record is asked for by a number counted from 1, so slot 0 passes 1.
    const auto record = message::graphicPreviewRecord(graphicEditor.slot + 1);
    const message::PlaybackExit exit = message::playMessage(interpreter, record);
    interpreter.mode() = before;
    // Any exit other than EDIT counts as going back.
    return exit == message::PlaybackExit::EDIT;
}

// F2 of the preview: the graphic into the work area with its sizes.
bool loadForEditing() {
    const std::optional<GraphicHeader> header = readGraphic(graphicEditor.slot, graphicEditor.work);
    if (!header) return false;
    graphicEditor.height = header->height;
    graphicEditor.speed = std::clamp<int>(header->speed, 1, 4);
    graphicEditor.fields = header->fields;
    // A graphic longer than the sign is edited at the sign's length: 120 columns on an 80-column
    // sign become 80.
    graphicEditor.length = std::min<int>(header->length, graphicEditor.displayedLength);
    graphicEditor.name = graphicEditor.savedName = header->name;
    return true;
}

}  // namespace

namespace editor {

void restoreConfiguredSign() {
    config::ConfigRecord& c = config::configuration;
    c.lineCount = static_cast<std::uint8_t>(graphicEditor.configuredLines);
    c.signLength = graphicEditor.configuredLength;
    c.displayMode = graphicEditor.configuredDisplayMode;
    simulator::drawSignFrame(message::editorPreview.renderer());
    simulator::clearLengthBar(message::editorPreview.renderer());
}

}  // namespace editor

GraphicFileStatus editGraphic(int slot) {
    // Refused before any state is touched, so there is nothing to restore.
    if (slot < 0 || slot >= GRAPHIC_SLOTS) return GraphicFileStatus::OutOfLimits;
    rememberConfiguredSign();
    // Must precede the preview, which reads the slot from graphicEditor, and the loading, whose
    // sizes and name this reset would otherwise wipe out.
    startEditor(slot);
    const GraphicHeader header = graphicHeader(slot);
    if (header.defined()) {
        // Loading runs only if the preview ended with a wish to edit. A graphic that cannot be
        // read also leaves here with Done, just like going back.
        if (!preview(header) || !loadForEditing()) {
            editor::restoreConfiguredSign();
            return GraphicFileStatus::Done;
        }
    } else {
        graphicEditor.name = graphicEditor.savedName = blankName();
        const std::optional<int> height = askSize();
        if (!height) {
            editor::restoreConfiguredSign();
            return GraphicFileStatus::Done;
        }
        graphicEditor.height = *height;
    }
    // The height is settled only now, by the loaded header or by the answer, and decides how many
    // sign lines are prepared: 16 dots take 2.
    editor::prepareSign(linesForHeight(graphicEditor.height));
    // The status is held while the sign is put back, so a failed save restores it too.
    const GraphicFileStatus status = editor::runEditingScreen();
    editor::restoreConfiguredSign();
    return status;
}

}  // namespace gm::graphics
