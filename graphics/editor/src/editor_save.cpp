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

GraphicEditorState& ed = graphicEditor;
constexpr std::uint8_t NAME_SHOWN = 8;
constexpr std::uint8_t NAME_INPUT = NAME_SHOWN + 1;  // readLine counts the CR

// Blanks both lines of the question, 22 cells each, so label and name together must fit in that
// width.
void clearQuestion() {
    const std::string blank(22, ' ');
    writeAt(data::OLD_NAME_PLACE.row, data::OLD_NAME_PLACE.column, blank, 0);
    writeAt(data::NEW_NAME_PLACE.row, data::NEW_NAME_PLACE.column, blank, 0);
}

// The name question; false when Esc left it. A typed name replaces the whole name.
bool askName() {
    clearQuestion();
    const std::string old(ed.name.begin(), ed.name.begin() + NAME_SHOWN);
    writeAt(data::OLD_NAME_PLACE.row, data::OLD_NAME_PLACE.column,
            std::string(data::OLD_NAME_LABEL) + old, data::GRAPHIC_PROMPT_COLOUR);
    writeAt(data::NEW_NAME_PLACE.row, data::NEW_NAME_PLACE.column, data::NEW_NAME_LABEL,
            data::GRAPHIC_PROMPT_COLOUR);
    console::setCursor(data::NEW_NAME_PLACE.row, data::NEW_NAME_INPUT_COLUMN);
    console::readLine(NAME_INPUT, console::CharClass::File);
    // The CR is counted: 0 means Esc, 1 a bare Enter, which keeps the old name, and 2 to 9 a name
    // of one to eight characters.
    const std::uint8_t count = console::console.inputCount;
    if (count == 0) {
        clearQuestion();
        return false;
    }
    if (count > 1) {
        const auto typed = std::span<const std::uint8_t>(console::console.inputBuffer).first(count - 1u);
        ed.name = savedName(typed);
    }
    return true;
}

}  // namespace

// Left does not mean saved: the caller has to look at `status`, which stays Done when nothing had
// changed and carries the failure when saveGraphic could not finish.
SaveEnd saveFromEditor(GraphicFileStatus& status) {
    status = GraphicFileStatus::Done;
    if (!isSet(dataChanged)) return SaveEnd::Left;
    // A single dark field is saved as an empty slot, so no name is asked for it. Esc at the
    // question returns to editing before anything is written.
    if (!isSingleDarkField(ed.work, ed.shape()) && !askName()) return SaveEnd::BackToEditing;
    // The date and time stay zero here, since saveGraphic fills them in from the clock.
    GraphicHeader edited;
    edited.slotMark = DEFINED_SLOT_MARK;
    edited.name = ed.name;
    edited.speed = static_cast<std::uint8_t>(ed.speed);
    edited.fields = static_cast<std::uint16_t>(ed.fields);
    edited.length = static_cast<std::uint16_t>(ed.length);
    edited.height = static_cast<std::uint8_t>(ed.height);
    status = saveGraphic(ed.slot, edited, ed.work);
    return SaveEnd::Left;
}

}  // namespace gm::graphics::editor
