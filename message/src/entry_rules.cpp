/*
 * Decides whether one byte may be stored at the cursor of a message being edited, and gives the
 * reason when it may not. Position rules come first, then the sign's model and line count, and
 * last the picture reference around the cursor; the first rule that refuses sets the verdict.
 * Whether a reference is open is not kept anywhere but found by scanning back from the cursor, so
 * bytes after the cursor play no part.
 */
#include "message/entry_rules.h"

#include <algorithm>

#include "data/message_codes.h"
#include "message/message_record.h"

namespace gm::message {

namespace {

constexpr char kBirch = '4';
constexpr char kCedar = '6';
constexpr std::size_t kMaxPictureDigits = 3;

bool isDigit(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

bool refusedByModel(std::uint8_t b, char model) {
    if (model == kBirch) return b >= data::TRAVEL_SPEED_1 && b <= data::EFFECT_SCROLL_DOWN;
    if (model == kCedar) return b >= data::TRAVEL_SPEED_1 && b <= data::TRAVEL_SPEED_4;
    return false;
}

bool refusedByLines(std::uint8_t b, int lines) {
    switch (b) {
        case data::WIDE_TOGGLE:
        case data::SLIM_TOGGLE:
        case data::LINE_SELECT_2:
        case data::LINE_MOVE_2: return lines < 2;
        case data::LINE_SELECT_3:
        case data::LINE_MOVE_3: return lines < 3;
        default: return false;
    }
}

// The nearest bracket before the cursor decides. With no bracket at all the reference counts as
// closed.
bool pictureOpen(std::span<const std::uint8_t> before) {
    for (auto it = before.rbegin(); it != before.rend(); ++it) {
        if (*it == data::PICTURE_OPEN || *it == data::PICTURE_OPEN_ALT) return true;
        if (*it == data::PICTURE_CLOSE || *it == data::PICTURE_CLOSE_ALT) return false;
    }
    return false;
}

// Counts the run of digits that touches the cursor: "12 34" gives 2, because the space ends the
// run.
std::size_t pendingDigits(std::span<const std::uint8_t> before) {
    auto last = std::find_if_not(before.rbegin(), before.rend(), isDigit);
    return static_cast<std::size_t>(last - before.rbegin());
}

EntryVerdict checkInPicture(std::span<const std::uint8_t> before, std::uint8_t b) {
    if (isDigit(b))
        return pendingDigits(before) < kMaxPictureDigits ? EntryVerdict::Accepted
                                                         : EntryVerdict::TooManyDigits;
    if (b == data::PICTURE_SEPARATOR || b == ' ' || b == data::PICTURE_CLOSE ||
        b == data::END_OF_PANEL || b >= 0x80)
        return EntryVerdict::Accepted;
    return EntryVerdict::NotInPicture;
}

}  // namespace

bool pictureReferenceOpen(std::span<const std::uint8_t> buffer, std::size_t cursor) {
    // The cursor may lie past the filled part, and first() must not be asked for more than the
    // buffer holds.
    return pictureOpen(buffer.first(std::min(cursor, buffer.size())));
}

EntryVerdict checkEntry(std::span<const std::uint8_t> buffer, std::size_t cursor, std::uint8_t byte,
                        const config::ConfigRecord& configuration) {
    if (byte == 0x00) return EntryVerdict::NotStorable;
    if (cursor > kLastPosition) return EntryVerdict::NoRoom;
    // A travel code passes here at position 0 but can still be refused by the model rule below.
    if (cursor == 0 && !isModeCode(byte)) return EntryVerdict::ModeCodeOnly;
    // The last position is kept for the end code, so a full message can still be ended.
    if (cursor == kLastPosition && byte != data::END_OF_MESSAGE) return EntryVerdict::EndCodeOnly;
    if (refusedByModel(byte, configuration.signModel)) return EntryVerdict::RefusedByModel;
    if (refusedByLines(byte, configuration.lineCount)) return EntryVerdict::RefusedByLines;

    auto before = buffer.first(std::min(cursor, buffer.size()));
    if (pictureOpen(before)) return checkInPicture(before, byte);
    if (byte == data::PICTURE_SEPARATOR) return EntryVerdict::SeparatorOutsidePicture;
    return EntryVerdict::Accepted;
}

}  // namespace gm::message
