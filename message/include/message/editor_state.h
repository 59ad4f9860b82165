#pragma once
// The message editor's state and the operations its modes share. The state itself is one part of
// the station's state (assembly/station_state.h).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "message/message_record.h"
#include "simulator/editor_mode.h"
#include "store/directory_entry.h"

namespace gm::message::editor {

struct EditorState {
    MessageBuffer buffer{};  // 00h in every cell after the text
    std::size_t cursor = 0;
    std::size_t length = 0;  // cells in use: the largest index written plus one
    bool insert = false;
    store::DirectoryEntry* entry = nullptr;  // REVIEW and EDIT: the message's table entry
    std::string name;
    // Keys typed on the operator's behalf after a choice in the picture table of contents: the
    // picture number and "]", at most four, taken before the keyboard.
    std::string pendingKeys;
};

extern EditorState& state;

// How an editing session ended.
enum class EditEnd {
    Left,          // Esc, or nothing to save: back to the directory
    BackToReview,  // F5 in edit mode without changes
    Saved,         // state.entry is the saved message's entry
};

// --- Screen (editor_screen.cpp) -------------------------------------------------------------
// resetTimers, initSignScreen, resetSimSign, drawSignFrame, showFrameNow; then "NAME - " and
// the name.
void setUpScreen();
void showEditingLegend();
void showReviewLegend();
void showModeText(EditorMode shownAs);
void showInsertLabel();
// renderAllLines, saveLines, showFrameNow.
void refreshSign();

// --- Text area (editor_cells.cpp) -----------------------------------------------------------
// Draws buffer cell `i` as it stands, as the cursor cell when i is state.cursor.
void drawCell(std::size_t i);
// Draws cell `i` empty.
void drawEmptyCell(std::size_t i);
// Moves the cursor to `to`: the old cell is drawn plain, the new one as the cursor.
void moveCursor(std::size_t to);
// Clears the buffer and the whole text area.
void clearTextArea();

// --- Buffer operations (editor_buffer.cpp) ----------------------------------------------------
// The sign shows the message up to the cursor (after Left, Up, Down, End, Backspace).
void replayToCursor();
// Stores a byte that passed the entry rules: overwrite or insert; 80h finishes the message.
// Returns the session's end when the byte ended it.
std::optional<EditEnd> storeByte(std::uint8_t byte);
// Deletes the byte under the cursor (the caller checked it may).
void deleteByte();
// The text's first 80h, or nullopt.
std::optional<std::size_t> endCodePlace();

// --- Finishing and saving (editor_save.cpp) ---------------------------------------------------
// After an 80h was stored at `place`: leave, delete the message, or save it.
EditEnd finishMessage(std::size_t place);
// F5 in create or edit mode.
EditEnd saveKey();

// --- Modes --------------------------------------------------------------------------------------
// Create and edit mode's key loop (editor_keys.cpp).
EditEnd editKeys();
// Review mode on state.entry until the operator leaves (editor_review.cpp). `setUp`: paint the
// sign screen and name first (from the directory, after a transmission).
void review(bool setUp);
// Starts create mode's buffer: cleared, 97h stored at cell 0 as if typed.
void startNewText();

}  // namespace gm::message::editor
