// The sequence fields on the screen: where they are, selecting and leaving them, and the list of
// current messages that MESSAGES shows over the top of the screen.

#include <algorithm>

#include "console/console.h"
#include "data/sequence_screens.h"
#include "screen_cells.h"
#include "sequence_editor_steps.h"
#include "store/directory_entry.h"

namespace gm::directories::editor {

namespace {

SequenceEditorState& state() {
    return sequenceEditor;
}

constexpr std::size_t kTopCells = 14 * cells::kColumns;  // rows 0-13
constexpr std::uint8_t kFirstNameRow = 2;
constexpr std::size_t kNamesPerColumn = 10;
constexpr std::uint8_t kNameColumnWidth = 10;

void recolourRecord(SequenceFieldId id, std::uint8_t attribute) {
    console::recolourSpan(cells::position(recordStart(id)), field(id).recordLength, attribute);
}

}  // namespace

// The enum value is the index, so SEQUENCE_FIELDS must keep the order of SequenceFieldId.
const data::SequenceField& field(SequenceFieldId id) {
    return data::SEQUENCE_FIELDS[static_cast<std::size_t>(id)];
}
std::size_t recordStart(SequenceFieldId id) {
    return cells::number(field(id).row, field(id).column);
}
std::size_t firstEditable(SequenceFieldId id) {
    return recordStart(id) + field(id).margin;
}
// Two cells of each record are not editable: a margin of 1 leaves one spare cell at the end, a
// margin of 0 leaves two.
std::size_t editableCells(SequenceFieldId id) {
    return field(id).recordLength - 2u;
}
std::size_t spareCell(SequenceFieldId id) {
    return firstEditable(id) + editableCells(id);
}

// The cursor is kept as a count of cells left: with fieldLength 10, fieldRemaining 10 is the first
// editable cell, 7 the fourth and 0 the spare cell.
std::size_t cursorCell() {
    return firstEditable(state().currentField) + (state().fieldLength - state().fieldRemaining);
}

void placeCursorAt(std::size_t cell) {
    const std::size_t editable = editableCells(state().currentField);
    state().fieldLength = static_cast<std::uint16_t>(editable);
    // Clamped because the subtraction is unsigned and would wrap; a larger `cell` lands on the
    // spare cell. Both counts must be stored before cursorCell() is called.
    state().fieldRemaining = static_cast<std::uint16_t>(editable - std::min(cell, editable));
    bios::CursorPos at = cells::position(cursorCell());
    console::setCursor(at.row, at.column);
    console::showCursor();
}

// Each selection of MESSAGES needs a leaveField() before the next one, or the list itself would be
// saved as the screen top.
void selectField() {
    const SequenceFieldId id = state().currentField;
    recolourRecord(id, data::SELECTED_FIELD_ATTRIBUTE);
    placeCursorAt(0);
    if (id == SequenceFieldId::Messages) showCurrentMessages();
}

// Works on currentField, so call it before that changes.
void leaveField() {
    const SequenceFieldId id = state().currentField;
    recolourRecord(id, data::FIELD_ATTRIBUTE);
    if (id == SequenceFieldId::Messages) restoreScreenTop();
}

void showCurrentMessages() {
    // Must come before the loop, which blanks these rows.
    bios::copyFromVideo(0, state().savedScreenTop);
    for (std::size_t c = 0; c < kTopCells; ++c)
        cells::set(c, ' ',
                   c < cells::kColumns ? data::CURRENT_MESSAGES_TITLE_ATTRIBUTE
                                       : data::CURRENT_MESSAGES_ATTRIBUTE);
    cells::writeKeepingColour(0, data::CURRENT_MESSAGES_TITLE);
    const auto& entries = store::messageTable.entries;
    // The list ends at the first free entry. Names run down rows 2-11, then start a new column: k
    // = 23 goes to row 5, column 20. Eight columns fill the 80-cell row, so 80 names fit.
    for (std::size_t k = 0; k < entries.size() && store::entryInUse(entries[k]); ++k) {
        const auto row = static_cast<std::uint8_t>(kFirstNameRow + k % kNamesPerColumn);
        const auto column = static_cast<std::uint8_t>(kNameColumnWidth * (k / kNamesPerColumn));
        // Eight characters in a column of ten keep two blanks between names.
        cells::writeKeepingColour(cells::number(row, column),
                                  store::entryBaseName(entries[k]).substr(0, 8));
    }
    // The cursor stays where it is: nothing above moved it.
}

void restoreScreenTop() {
    bios::copyToVideo(0, state().savedScreenTop);
}

}  // namespace gm::directories::editor
