#pragma once
// The message record: one message as a byte string of 3 to 480 bytes, a display mode code, one or
// more content bytes and END_OF_MESSAGE (80h). The same bytes are the .MSG file, the stored copy,
// the interpreter's input and the transmitted body. Readers stop at the first 80h; whatever
// follows it is ignored. 00h never occurs in a record: it marks empty cells of the editor's buffer.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace gm::message {

inline constexpr std::size_t kMaxRecordLength = 480;  // mode code and end code included
inline constexpr std::size_t kMinRecordLength = 3;    // mode code, one content byte, end code
inline constexpr std::size_t kLastPosition = kMaxRecordLength - 1;
inline constexpr std::size_t kMaxNameLength = 8;

// The editor's buffer and the reader's destination: a record, then 00h in every cell after it.
using MessageBuffer = std::array<std::uint8_t, kMaxRecordLength>;

// The bytes through the first 80h, counting the 80h; 0 when `bytes` hold no 80h.
std::size_t messageRecordLength(std::span<const std::uint8_t> bytes);

// PANEL_MODE or one of TRAVEL_SPEED_1 to TRAVEL_SPEED_4: the codes position 0 may hold.
bool isModeCode(std::uint8_t b);

// What is wrong with a byte string as a record to be written, in the order checked.
enum class RecordFault {
    None,
    NoEndCode,   // no 80h within the first 480 bytes
    TooShort,    // fewer than 3 bytes through the 80h (nothing between mode and end code)
    NoModeCode,  // position 0 is not a mode code
    EmptyCell,   // a 00h before the 80h
};
// Checks the record formed by `bytes` up to their first 80h; bytes after it are not looked at.
RecordFault checkRecord(std::span<const std::uint8_t> bytes);

// One to eight characters of A-Z, 0-9 and "_" (upper case only: names are stored upper case).
bool isValidMessageName(std::string_view name);

}  // namespace gm::message
