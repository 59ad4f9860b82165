// The message editor's entries from the message directory.

#include "message/message_editor.h"

#include "console/program_state.h"
#include "editor_state.h"
#include "message/editor_preview.h"

namespace gm::message {

namespace editor {
EditorState state;
}  // namespace editor

void createMessage(std::string_view name) {
    using namespace editor;
    state = EditorState{};
    state.name = std::string(name);
    editorMode = EditorMode::CREATE;
    editorPreview.begin();
    setUpScreen();
    showEditingLegend();
    showModeText(EditorMode::CREATE);
    showInsertLabel();
    startNewText();
    if (editKeys() == EditEnd::Saved) review(false);
}

void reviewMessage(store::DirectoryEntry& entry) {
    using namespace editor;
    state = EditorState{};
    state.entry = &entry;
    state.name = std::string(store::entryBaseName(entry));
    editorPreview.begin();
    review(true);
}

}  // namespace gm::message
