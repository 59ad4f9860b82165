#pragma once
// The answers of the connected menu's questions, as the commands and fields need them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gm::comm {

// The hour the sign's clock is set to: (hour + offset) taken modulo 24; the date is not moved.
int offsetHour(int hour, int offsetHours);

// The clear command of a key of the clear menu: "AC\r", "SC\r", "MC\r" or "GC\r" for A, S, M or G
// in either case; nullopt for any other character.
std::optional<std::string_view> clearCommandFor(std::uint8_t ch);

// The user count, characters 2 to 9 of the "UI" reply's text, as the special user functions page
// shows it: "xx,xxx,xxx" and two blanks, the leading zeros (all but the last digit) and the
// separators among them blank, so the number stays right-aligned.
std::string userCountField(std::string_view uiText);

// The answer of the offset questions (the field's two cells): blank gives 0; a sign and a digit,
// one digit, or two digits give the number (-9 to 99); anything else nullopt.
std::optional<int> parseSignedOffset(std::string_view field);

}  // namespace gm::comm
