// F5 of the sequence editor: the four fields read from the screen and checked, the name built
// from the schedule, the duplicate question, the capacity check and the shared save.

#include <algorithm>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/program_state.h"
#include "data/sequence_screens.h"
#include "directories/sequence_fields.h"
#include "screen_cells.h"
#include "sequence_editor_steps.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"

namespace gm::directories::editor {

namespace {

constexpr std::uint8_t kStatusRow = 21;

SequenceEditorState& state() {
    return sequenceEditor;
}

// The field's editable cells and its (first) spare cell; MESSAGES with both spare cells, all 320
// cells its record is built from.
std::vector<std::uint8_t> fieldCells(SequenceFieldId id) {
    std::size_t count =
        id == SequenceFieldId::Sign ? editableCells(id) : field(id).recordLength - field(id).margin;
    return cells::characters(firstEditable(id), count);
}

// The error at row 21, column 20, the field selected (for MESSAGES with the cursor on `cell`),
// a beep; editing goes on.
KeyResult invalid(SequenceFieldId id, std::string_view text, std::size_t cell = 0) {
    console::clearStatusLine();  // a shorter error leaves nothing of a longer one before it
    console::setCursor(kStatusRow, data::SEQUENCE_ERROR_COLUMN);
    console::printText(data::SEQUENCE_ERROR_PREFIX);
    console::printText(text);
    state().currentField = id;
    selectField();
    // A spare cell may hold what Ins pushed out: the cursor then waits on the last editable cell.
    placeCursorAt(std::min(cell, editableCells(id) - 1));
    console::beepAndFlush();
    return KeyResult::Stay;
}

// The duplicate question of create mode: true to replace the sequence found.
bool replaceDuplicate() {
    console::clearStatusLine();
    console::setCursor(kStatusRow, 0);
    console::printText(data::DUPLICATE_QUESTION);
    for (;;) {
        const std::uint8_t ch = console::charOf(console::readKey());
        if (ch == console::Char::Enter || ch == 'Y' || ch == 'y') return true;
        if (ch == 'N' || ch == 'n') return false;
        console::beepAndFlush();
    }
}

store::DirectoryEntry* findSequence(std::string_view fileName) {
    for (auto& e : store::sequenceTable.entries) {
        if (!store::entryInUse(e)) break;
        if (store::entryFileName(e) == fileName) return &e;
    }
    return nullptr;
}

void noteKeyword(const SequenceDate& date) {
    state().keywordDate = date.keyword.empty() ? kFlagClear : kFlagSet;
    state().keywordBuffer.fill('\0');
    std::string padded = date.keyword + "__";
    std::copy_n(padded.begin(), std::min(padded.size(), state().keywordBuffer.size()),
                state().keywordBuffer.begin());
}

}  // namespace

KeyResult save() {
    console::hideCursor();
    leaveField();  // MESSAGES puts rows 0-13 back
    if (!isSet(dataChanged)) return KeyResult::Leave;

    state().keywordDate = kFlagClear;
    const auto date = parseDateField(fieldCells(SequenceFieldId::Date));
    if (!date) return invalid(SequenceFieldId::Date, data::INVALID_DATE_TEXT);
    noteKeyword(*date);
    const auto time = parseTimeField(fieldCells(SequenceFieldId::Time));
    if (!time) return invalid(SequenceFieldId::Time, data::INVALID_TIME_TEXT);
    const auto sign = parseSignField(fieldCells(SequenceFieldId::Sign));
    if (!sign) return invalid(SequenceFieldId::Sign, data::INVALID_SIGN_TEXT);
    const std::vector<std::uint8_t> messageCells = fieldCells(SequenceFieldId::Messages);
    const MessagesCheck messages = checkMessagesField(messageCells);
    if (messages.offendingCell)
        return invalid(SequenceFieldId::Messages, data::INVALID_MESSAGES_TEXT,
                       *messages.offendingCell);

    const std::string name = sequenceFileName(*date, *time, *sign);
    store::DirectoryEntry* found = findSequence(name);
    if (found && state().editMode == 'C' && !replaceDuplicate()) return KeyResult::Leave;
    const std::vector<std::uint8_t> record = buildSequenceRecord(messageCells);
    const std::uint16_t available = static_cast<std::uint16_t>(
        store::freeBlockCount() + (found ? store::countChainBlocks(*found) : 0));
    // The estimate can fall one block short of what loading the file back takes (the loader
    // adds an empty block after a multiple of 123 bytes), and loading would then fail after the
    // file was written: the length given is never less than the file's bytes and one.
    const auto length = std::max<std::uint32_t>(messages.estimatedLength,
                                                static_cast<std::uint32_t>(record.size() + 1));
    if (!store::checkCapacity(length, available)) return KeyResult::Leave;

    store::saveRecord(store::RecordKind::Sequence, name, record, found);
    return KeyResult::Leave;
}

}  // namespace gm::directories::editor
