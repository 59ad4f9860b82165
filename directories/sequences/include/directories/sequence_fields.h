#pragma once
// The editing screen's fields read as the save reads them: the cells of a field, as bytes, from
// its first editable cell on. Pure functions; the editor hands them what is on the screen.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace gm::directories {

inline constexpr std::size_t kDateCells = 5;  // editable cells of DATE and TIME
inline constexpr std::size_t kSignCells = 2;
inline constexpr std::size_t kMessageCells = 318;       // editable cells of MESSAGES
inline constexpr std::size_t kMessageFieldCells = 320;  // with its two spare cells
inline constexpr std::size_t kMaxNameLength = 8;

// A DATE: a keyword ("ON_", "OFF", "MON" ... "SUN", as the file name holds it) or a month and day.
struct SequenceDate {
    std::string keyword;  // empty for a dated sequence
    int month = 0;
    int day = 0;
    bool operator==(const SequenceDate&) const = default;
};

struct SequenceTime {
    int hour = 0;
    int minute = 0;
    bool operator==(const SequenceTime&) const = default;
};

// DATE from its 5 editable cells and the spare cell. The reading takes at most 5 cells not
// counting a "/" (so after a "/" it may take the spare cell). Leading spaces are skipped. A digit
// starts month "/" day: the month's digits run up to the "/", spaces may come before the day,
// whose digits end at a space or the end of the reading; 1-12 and 1 to the month's length (29 for
// February). A letter A-Y starts a keyword of up to five letters; the letters end at a space (or
// the end of the reading), after which only spaces may follow among the next four cells; the
// letters padded with "_" must begin with ON__, OFF_, MON_, TUE_, WED_, THU_, FRI_, SAT_ or SUN_.
// Anything else is invalid: nullopt.
std::optional<SequenceDate> parseDateField(std::span<const std::uint8_t> cells);

// TIME from its 5 editable cells and the spare cell, read the same way with ":" not counted:
// leading spaces skipped, the hour's digits up to a ":" (there must be one), spaces, then the
// minute's digits, after which only spaces may follow. An empty hour or minute is 0; valid for
// 0-23 and 0-59.
std::optional<SequenceTime> parseTimeField(std::span<const std::uint8_t> cells);

// SIGN from its 2 editable cells: spaces and NULs skipped, digits form the number, 1-20.
std::optional<int> parseSignField(std::span<const std::uint8_t> cells);

// The walk over the MESSAGES cells: NUL, space and comma separate names of A-Z, 0-9 and "_"
// (at most 8 characters each). The estimate counts one for each name character and one for each
// separator that differs from the cell before it.
struct MessagesCheck {
    std::optional<std::size_t>
        offendingCell;  // the first invalid cell, or a name's ninth character
    std::uint32_t estimatedLength = 0;
};
MessagesCheck checkMessagesField(std::span<const std::uint8_t> cells);

// The SequenceRecord from the MESSAGES cells: the names joined by single commas, then one NUL.
std::vector<std::uint8_t> buildSequenceRecord(std::span<const std::uint8_t> cells);

// The 12-character file name of a schedule: "$" and the keyword, or MMDD; then hhmm, ".S" and the
// sign, each number two digits with a leading zero.
std::string sequenceFileName(const SequenceDate& date, const SequenceTime& time, int sign);

}  // namespace gm::directories
