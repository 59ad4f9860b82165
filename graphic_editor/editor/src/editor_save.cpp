// F5: the name question, then the graphic saved into its slot with the PC's date and time.

#include <algorithm>
#include <span>

#include "console/console.h"
#include "console/program_state.h"
#include "data/graphic_editor_texts.h"
#include "editor_steps.h"
#include "graphics/graphic_store.h"

namespace gm::graphics::editor {

namespace {

constexpr std::uint8_t NAME_SHOWN = 8;
constexpr std::uint8_t NAME_INPUT = NAME_SHOWN + 1;  // readLine counts the CR

// Overwrites both lines of the question with blanks, before asking and again after Esc, so that no
// earlier text stays behind.
void clearQuestion() {
    const std::string blank(22, ' ');
    writeAt(data::OLD_NAME_PLACE.row, data::OLD_NAME_PLACE.column, blank, 0);
    writeAt(data::NEW_NAME_PLACE.row, data::NEW_NAME_PLACE.column, blank, 0);
}

// The name question; false when Esc left it. A typed name replaces the whole name.
bool askName() {
    clearQuestion();
    // Only the first eight characters are shown, so the name must hold at least that many.
    const std::string old(graphicEditor.name.begin(), graphicEditor.name.begin() + NAME_SHOWN);
    writeAt(data::OLD_NAME_PLACE.row, data::OLD_NAME_PLACE.column,
            std::string(data::OLD_NAME_LABEL) + old, data::GRAPHIC_PROMPT_COLOUR);
    writeAt(data::NEW_NAME_PLACE.row, data::NEW_NAME_PLACE.column, data::NEW_NAME_LABEL,
            data::GRAPHIC_PROMPT_COLOUR);
    console::setCursor(data::NEW_NAME_PLACE.row, data::NEW_NAME_INPUT_COLUMN);
    console::readLine(NAME_INPUT, console::CharClass::File);
    // The count includes the CR: 0 is Esc, 1 is Enter alone, which keeps the old name, and "ABC"
    // gives 4, of which the first 3 are used.
    const std::uint8_t count = console::console.inputCount;
    if (count == 0) {
        clearQuestion();
        return false;
    }
    if (count > 1) {
        const auto typed =
            std::span<const std::uint8_t>(console::console.inputBuffer).first(count - 1u);
        graphicEditor.name = savedName(typed);
    }
    return true;
}

}  // namespace

// Left ends the editing screen and hands on the status; BackToEditing follows only when the name
// question was left with Esc.
SaveEnd saveFromEditor(GraphicFileStatus& status) {
    status = GraphicFileStatus::Done;
    // With nothing changed the editor closes with Done, neither asking nor writing.
    if (!isSet(dataChanged)) return SaveEnd::Left;
    // A single dark field is saved without asking for a name, since the left side of the test
    // already decides.
    if (!isSingleDarkField(graphicEditor.work, graphicEditor.shape()) && !askName())
        return SaveEnd::BackToEditing;
    GraphicHeader edited;
    edited.slotMark = DEFINED_SLOT_MARK;
    edited.name = graphicEditor.name;
    edited.speed = static_cast<std::uint8_t>(graphicEditor.speed);
    edited.fields = static_cast<std::uint16_t>(graphicEditor.fields);
    edited.length = static_cast<std::uint16_t>(graphicEditor.length);
    edited.height = static_cast<std::uint8_t>(graphicEditor.height);
    // A failed save also leaves the editor; the caller learns of it only through the status.
    status = saveGraphic(graphicEditor.slot, edited, graphicEditor.work);
    return SaveEnd::Left;
}

}  // namespace gm::graphics::editor
