// A message from its text form, checked as the editor checks each key and saved with its save.

#include "message/compose.h"

#include <cstdio>

#include "data/message_codes.h"
#include "message/entry_rules.h"
#include "message/key_translation.h"
#include "message/message_record.h"
#include "message/message_save.h"

namespace gm::message {

namespace {

// The signModel value that verdictReason words as a BIRCH; any other value is worded as a CEDAR.
constexpr char kBirch = '4';

// Quotes a printable character for a reason text. The apostrophe goes in double quotes so that it
// stays readable, and "{" gets a reminder that the text form writes it as "{{".
std::string quoted(std::uint8_t b) {
    if (b == '\'') return "\"'\"";
    return "'" + std::string(1, static_cast<char>(b)) + "'" + (b == '{' ? " ({{)" : "");
}

// Why no key of the editor stores `b`, and what it stores instead where there is a look-alike.
std::string notStorable(std::uint8_t b) {
    if (b == 0x00)
        return "{x00} is never a byte of a message: it marks an empty cell of the editor";
    if (b >= 0x20 && b <= 0x7E) {
        const std::uint8_t instead = storedForCharacter(b);
        // storedForCharacter gives 0 for a refused key and the character itself when it is stored
        // unchanged; only a different byte is a look-alike worth suggesting. A double quote, for
        // example, leads to the advice to write an apostrophe.
        if (instead != 0 && instead != b)
            return "the editor stores " + byteMarkup(instead) + " for " + quoted(b) + ": write " +
                   byteMarkup(instead);
        if (b == '}') return "the editor stores ] for \"}\": write ]";
        return "the editor has no key for " + quoted(b);
    }
    return byteMarkup(b) + " is not a code the editor stores";
}

std::string verdictReason(EntryVerdict verdict, std::uint8_t b,
                          const config::ConfigRecord& configuration) {
    const std::string code = byteMarkup(b);
    switch (verdict) {
        case EntryVerdict::Accepted: return {};
        case EntryVerdict::NotStorable: return notStorable(b);
        case EntryVerdict::ModeCodeOnly:
            return "a message begins with its mode, {panel-mode} or {travel 1} to {travel 4}, "
                   "not " +
                   code;
        // Both verdicts mean the same to the writer of a text: 480 bytes less the mode code and
        // the end code leave 478. With 480 bytes before the end code, the last one meets position
        // 479, which takes only 80h.
        case EntryVerdict::EndCodeOnly:
        case EntryVerdict::NoRoom:
            return "the message is longer than 480 bytes here: it holds at most 478 after its "
                   "mode";
        case EntryVerdict::RefusedByModel:
            return std::string(configuration.signModel == kBirch ? "a BIRCH" : "a CEDAR") +
                   " sign has no " + code;
        case EntryVerdict::RefusedByLines: {
            // Codes 93h and 9Fh need three lines; the other codes refused by line count need two.
            const int needs = (b == data::LINE_SELECT_3 || b == data::LINE_MOVE_3) ? 3 : 2;
            return code + " needs a sign of " + std::to_string(needs) +
                   " lines or more; this one has " + std::to_string(configuration.lineCount);
        }
        case EntryVerdict::NotInPicture:
            return code +
                   " inside a picture reference: only digits, \",\", space, \"]\", "
                   "{panel} and codes may follow \"[\"";
        case EntryVerdict::TooManyDigits: return "a picture number has at most three digits";
        case EntryVerdict::SeparatorOutsidePicture:
            return "\",\" only separates picture numbers inside \"[...]\"";
    }
    return {};
}

ComposedText refused(TextPlace at, std::string reason) {
    return {{}, ComposeRefusal{at, std::move(reason)}};
}

}  // namespace

// Reads the whole markup first, then replays its bytes through the entry rules one position at a
// time, so the reported place is that of the first byte refused. A markup fault anywhere in the
// text is reported before any entry rule is tried.
ComposedText composeText(std::string_view text, const config::ConfigRecord& configuration) {
    MarkupRead read = readMarkup(text);
    if (read.fault) return refused(read.fault->place, std::move(read.fault->reason));
    if (read.bytes.empty())
        return refused(read.end,
                       "the text is empty: a message begins with its mode, {panel-mode} or "
                       "{travel 1} to {travel 4}");

    // Typed in order from cell 0 into an empty buffer, as create mode stores each key.
    MessageBuffer buffer{};
    // Runs one step past the text's bytes so that the end code, which the markup reader leaves
    // out, meets the entry rules too. Three bytes give steps 0 to 3, the last checking 80h at the
    // end of the text.
    for (std::size_t i = 0; i <= read.bytes.size(); ++i) {
        const bool last = i == read.bytes.size();
        const std::uint8_t b = last ? data::END_OF_MESSAGE : read.bytes[i];
        const TextPlace at = last ? read.end : read.places[i];
        if (!last && !keyStores(b)) return refused(at, notStorable(b));
        // The buffer holds just the bytes before `i`, with 00h after them, because whether a
        // picture reference is open and how many digits are pending depend on what came earlier.
        EntryVerdict verdict = checkEntry(buffer, i, b, configuration);
        if (verdict != EntryVerdict::Accepted)
            return refused(at, verdictReason(verdict, b, configuration));
        // The text may be of any length, so the bound keeps the store inside the 480 cells.
        if (i < buffer.size()) buffer[i] = b;
    }
    std::vector<std::uint8_t> record(read.bytes);
    record.push_back(data::END_OF_MESSAGE);
    // As the editor's F5: fewer than 3 bytes are never saved.
    if (checkRecord(record) == RecordFault::TooShort)
        return refused(read.end, "the message needs a character or a code after its mode");
    return {std::move(record), std::nullopt};
}

ComposeOutcome composeMessage(std::string_view name, std::string_view text, bool dryRun) {
    // The result starts as Refused, so the early returns below need to set only the refusal.
    ComposeOutcome out;
    ComposedText composed = composeText(text, config::configuration);
    if (composed.refusal) {
        out.refusal = std::move(composed.refusal);
        return out;
    }
    out.record = std::move(composed.record);
    // Looked up before the room check: a replaced message needs no free table entry, and its own
    // blocks count as room.
    store::DirectoryEntry* replaced = findMessageEntry(name);
    out.replaced = replaced != nullptr;
    switch (roomToSave(out.record.size(), replaced)) {
        case SaveRoom::Room: break;
        case SaveRoom::TableFull:
            out.refusal = ComposeRefusal{std::nullopt,
                                         "the message table is full (" +
                                             std::to_string(store::messageTable.entries.size()) +
                                             " messages): delete one first"};
            return out;
        case SaveRoom::StoreFull:
            out.refusal =
                ComposeRefusal{std::nullopt, "the station's RAMDISK has no room for another " +
                                                 std::to_string(out.record.size()) + " bytes"};
            return out;
    }
    // Placed after the room checks, so Checked also vouches for the table and the RAMDISK, with
    // `replaced` and the record already filled in.
    if (dryRun) {
        out.result = ComposeResult::Checked;
        return out;
    }
    // The save can still find no room and return nullptr; the old message then stays and the
    // result remains Refused.
    if (!saveMessageRecord(name, out.record, replaced)) {
        out.refusal = ComposeRefusal{std::nullopt, "the station's RAMDISK is full"};
        return out;
    }
    out.result = ComposeResult::Written;
    return out;
}

}  // namespace gm::message
