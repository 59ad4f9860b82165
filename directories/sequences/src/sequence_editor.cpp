// SEQUENCE EDITING: the screen, the values of the sequence opened, and the key loop.

#include <string>

#include "console/console.h"
#include "console/program_state.h"
#include "data/sequence_screens.h"
#include "directories/sequence_directory.h"
#include "directories/sequence_name.h"
#include "screen_cells.h"
#include "sequence_editor_steps.h"

namespace gm::directories {

namespace {

// The starting field is set before selectField(), which reads currentField and fills in the
// lengths that the editing keys count with.
void runEditor() {
    sequenceEditor.currentField = SequenceFieldId::Date;
    editor::selectField();
    // The body is empty because editingKey() does all the work, F5's save included; Leave ends the
    // loop.
    while (editor::editingKey(console::readKey()) == editor::KeyResult::Stay) {
    }
}

}  // namespace

void editSequence(const store::DirectoryEntry* entry) {
    console::paintScreen(data::SEQUENCE_EDITING_SCREEN);
    // Without an entry the texts come from an empty one, whose NUL characters show as blanks.
    const store::DirectoryEntry values = entry ? *entry : store::DirectoryEntry{};
    using editor::firstEditable;
    cells::writeKeepingColour(firstEditable(SequenceFieldId::Date), dateFieldText(values));
    cells::writeKeepingColour(firstEditable(SequenceFieldId::Time), timeFieldText(values));
    cells::writeKeepingColour(firstEditable(SequenceFieldId::Sign), signFieldText(values));
    showSequenceRecord(entry);
    // Cleared after the fields are filled, so F5 without an edit leaves and stores nothing.
    dataChanged = kFlagClear;
    // With 'E' save() replaces a sequence of the same name unasked; 'C' makes it ask first.
    sequenceEditor.editMode = 'E';
    runEditor();
}

void createSequence() {
    console::paintScreen(data::SEQUENCE_EDITING_SCREEN);
    dataChanged = kFlagSet;  // F5 always checks the fields
    sequenceEditor.editMode = 'C';
    runEditor();
}

}  // namespace gm::directories
