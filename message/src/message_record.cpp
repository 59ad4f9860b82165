/*
 * Measures a message record by its end code and checks records and message names against the rules
 * for storing them.
 */
#include "message/message_record.h"

#include <algorithm>

#include "data/message_codes.h"

namespace gm::message {

// The length includes the end code, so an end code in the first byte gives 1 and 0 can only mean
// that none was found.
std::size_t messageRecordLength(std::span<const std::uint8_t> bytes) {
    auto end = std::find(bytes.begin(), bytes.end(), data::END_OF_MESSAGE);
    if (end == bytes.end()) return 0;
    return static_cast<std::size_t>(end - bytes.begin()) + 1;
}

bool isModeCode(std::uint8_t b) {
    return b == data::PANEL_MODE || (b >= data::TRAVEL_SPEED_1 && b <= data::TRAVEL_SPEED_4);
}

// Reports the first fault found. An end code beyond the longest allowed record counts as missing,
// and bytes after the end code are not checked.
RecordFault checkRecord(std::span<const std::uint8_t> bytes) {
    std::size_t length = messageRecordLength(bytes.first(std::min(bytes.size(), kMaxRecordLength)));
    if (length == 0) return RecordFault::NoEndCode;
    if (length < kMinRecordLength) return RecordFault::TooShort;
    if (!isModeCode(bytes[0])) return RecordFault::NoModeCode;
    if (std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length), 0x00) !=
        bytes.begin() + static_cast<std::ptrdiff_t>(length))
        return RecordFault::EmptyCell;
    return RecordFault::None;
}

// Lower-case letters are refused, not converted.
bool isValidMessageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

}  // namespace gm::message
