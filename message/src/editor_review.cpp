// Review mode: the stored message in the text area and playing on the sign, with F2 (edit), F4
// (recreate), F9 (send immediate) and Esc.

#include <algorithm>

#include "comm/transmission.h"
#include "console/program_state.h"
#include "data/message_codes.h"
#include "message/editor_preview.h"
#include "message/editor_state.h"
#include "message/message_file.h"
#include "message/stored_copy.h"
#include "simulator/sign_screen.h"
#include "simulator/sim_sign.h"

namespace gm::message::editor {

namespace {

constexpr std::size_t kNoCursor = kMaxRecordLength;

// The stored copy into the buffer, each cell drawn as it is copied.
void loadStoredCopy() {
    state.cursor = kNoCursor;
    readStoredCopy(*state.entry, state.buffer);
    for (std::size_t i = 0; i < kMaxRecordLength; ++i) drawCell(i);
}

// The bytes before the 80h; a stored copy cut short ends at its first empty cell.
std::size_t textLength() {
    std::optional<std::size_t> end = endCodePlace();
    if (end) return *end;
    return static_cast<std::size_t>(
        std::find(state.buffer.begin(), state.buffer.end(), std::uint8_t{0}) -
        state.buffer.begin());
}

void enterEditing(EditorMode shownAs) {
    showEditingLegend();
    showModeText(shownAs);
    state.insert = false;
    showInsertLabel();
}

void editStoredText() {
    dataChanged = kFlagClear;
    editorMode = EditorMode::EDIT;
    state.length = textLength();
    simulator::resetSimSign(editorPreview.renderer());
    simulator::showFrameNow(editorPreview.renderer());
    enterEditing(EditorMode::EDIT);
    moveCursor(0);
}

void recreateText() {
    editorMode = EditorMode::EDIT;
    enterEditing(EditorMode::CREATE);
    startNewText();
    dataChanged = kFlagSet;
}

}  // namespace

void startNewText() {
    clearTextArea();
    state.length = 0;
    state.cursor = 0;
    storeByte(data::PANEL_MODE);
}

void review(bool setUp) {
    for (;;) {
        if (setUp) setUpScreen();
        showReviewLegend();
        state.insert = false;
        showInsertLabel();
        showModeText(EditorMode::REVIEW);
        editorMode = EditorMode::REVIEW;
        loadStoredCopy();
        const std::size_t length = messageRecordLength(state.buffer);
        const PlaybackExit key = editorPreview.play(
            *editorPreview.sign,
            std::span<const std::uint8_t>(state.buffer.data(), length ? length : textLength()));
        setUp = false;
        switch (key) {
            case PlaybackExit::LEAVE: return;
            case PlaybackExit::SEND_IMMEDIATE:
                // The stored copy goes out; review then starts again on its graphics screen.
                comm::sendMessageNow(*state.entry);
                setUp = true;
                continue;
            case PlaybackExit::EDIT: editStoredText(); break;
            case PlaybackExit::RECREATE: recreateText(); break;
        }
        switch (editKeys()) {
            case EditEnd::Left: return;
            case EditEnd::BackToReview:
            case EditEnd::Saved: break;
        }
    }
}

}  // namespace gm::message::editor
