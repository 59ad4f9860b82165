#pragma once
// The sequence editor's steps: its fields on the screen, the list of current messages, the keys
// and the save.

#include <cstddef>
#include <cstdint>

#include "data/sequence_screens.h"
#include "directories/sequence_editor_state.h"

namespace gm::directories::editor {

const data::SequenceField& field(SequenceFieldId id);
// Cell numbers (row * 80 + column) of a field record's first cell, first editable cell and
// (first) spare cell, and its editable cells.
std::size_t recordStart(SequenceFieldId id);
std::size_t firstEditable(SequenceFieldId id);
std::size_t editableCells(SequenceFieldId id);
std::size_t spareCell(SequenceFieldId id);
// The cell under the cursor of the current field.
std::size_t cursorCell();

// Highlights the current field (0Ch), puts the cursor on its first editable cell and shows it;
// MESSAGES also saves rows 0-13 and shows the current messages over them.
void selectField();
// Recolours the current field 0Eh; MESSAGES puts rows 0-13 back.
void leaveField();
// The cursor to `cell` of the current field (0 = first editable cell).
void placeCursorAt(std::size_t cell);

// Rows 0-13 saved, then the names of the message table in columns of 10 rows.
void showCurrentMessages();
void restoreScreenTop();

enum class KeyResult { Stay, Leave };
KeyResult editingKey(std::uint16_t key);

// F5: the fields checked and the sequence stored. Leave when the editor is done (saved, nothing
// changed, the duplicate refused, no room); Stay after an invalid field, which is then selected.
KeyResult save();

}  // namespace gm::directories::editor
