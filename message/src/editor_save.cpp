// Finishing a message and saving it: a new message, an edited one, or an emptied one deleted.

#include <algorithm>
#include <span>

#include "console/program_state.h"
#include "data/message_codes.h"
#include "message/editor_state.h"
#include "message/message_file.h"
#include "message/message_save.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"

namespace gm::message::editor {

namespace {

std::size_t entryPlace(const store::DirectoryEntry& e) {
    return static_cast<std::size_t>(&e - store::messageTable.entries.data());
}

// As the directory's delete: file, blocks, entry; the cursor steps back when its entry went.
void deleteMessage() {
    store::DirectoryEntry& e = *state.entry;
    store::deleteRecordFile(store::buildRecordPath(store::MESSAGE_DIRECTORY, e));
    store::freeChain(e);
    store::removeEntry(store::messageTable, entryPlace(e));
    state.entry = nullptr;
    auto& cursor = store::directoryCursor;
    const std::size_t selected = cursor.pageTop + cursor.pageRow;
    if (selected < store::messageTable.entries.size() &&
        store::entryInUse(store::messageTable.entries[selected]))
        return;
    if (cursor.pageRow > 0) {
        --cursor.pageRow;
    } else if (cursor.pageTop > 0) {
        cursor.pageTop = static_cast<std::uint16_t>(cursor.pageTop - store::kEntriesPerPage);
        cursor.pageRow = store::kEntriesPerPage - 1;
    }
}

// Writes the record through its 80h and enters it in the table. The old version of an edited
// message stays until the capacity check has passed and the new file is in its place.
EditEnd saveMessage(std::size_t recordLength) {
    std::span<const std::uint8_t> record(state.buffer.data(), recordLength);
    store::DirectoryEntry* replaced = editorMode == EditorMode::CREATE ? nullptr : state.entry;
    state.entry = saveMessageRecord(state.name, record, replaced);
    return state.entry ? EditEnd::Saved : EditEnd::Left;
}

}  // namespace

EditEnd finishMessage(std::size_t place) {
    if (place <= 1) {
        if (editorMode == EditorMode::EDIT) deleteMessage();
        return EditEnd::Left;
    }
    for (std::size_t i = place + 1; i < kMaxRecordLength; ++i) {
        if (state.buffer[i] == 0x00) continue;
        state.buffer[i] = 0x00;
        drawEmptyCell(i);
    }
    state.length = place + 1;
    return saveMessage(state.length);
}

EditEnd saveKey() {
    if (editorMode == EditorMode::CREATE) {
        moveCursor(state.length);
        if (state.length < kMinRecordLength) return EditEnd::Left;
        state.buffer[state.length] = data::END_OF_MESSAGE;
        drawCell(state.length);
        ++state.length;
        return finishMessage(state.length - 1);
    }
    if (!isSet(dataChanged)) return EditEnd::BackToReview;
    std::optional<std::size_t> end = endCodePlace();
    if (!end) {
        auto empty = std::find(state.buffer.begin(), state.buffer.end(), std::uint8_t{0});
        // Edit mode never fills the last cell with anything but 80h, so an empty cell is left.
        end = static_cast<std::size_t>(empty - state.buffer.begin());
        if (*end >= kMaxRecordLength) end = kLastPosition;
        state.buffer[*end] = data::END_OF_MESSAGE;
        drawCell(*end);
    }
    // Fewer than 3 bytes before the 80h: the last panel has no 0Dh, so the sign would show
    // nothing; such a message is deleted, as an emptied one is.
    if (*end < kMinRecordLength) {
        deleteMessage();
        return EditEnd::Left;
    }
    return finishMessage(*end);
}

}  // namespace gm::message::editor
