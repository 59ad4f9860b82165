// The message editor's entries from the message directory.

#include "message/message_editor.h"

#include "console/program_state.h"
#include "message/editor_state.h"

namespace gm::message {

// The state is replaced first, so nothing is left from an earlier message. The review follows only
// when the key loop ends with a save.
void createMessage(std::string_view name) {
    using namespace editor;
    state = EditorState{};
    state.name = std::string(name);
    editorMode = EditorMode::CREATE;
    setUpScreen();
    showEditingLegend();
    showModeText(EditorMode::CREATE);
    showInsertLabel();
    startNewText();
    if (editKeys() == EditEnd::Saved) review(false);
}

// The state keeps a pointer to the caller's entry, so the entry must stay in place during the
// review.
void reviewMessage(store::DirectoryEntry& entry) {
    using namespace editor;
    state = EditorState{};
    state.entry = &entry;
    state.name = std::string(store::entryBaseName(entry));
    review(true);
}

}  // namespace gm::message
