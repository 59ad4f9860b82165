/*
 * Parses one command line into a SignCommand, or into nothing when it does not match exactly.
 * parseSignCommand() takes the first two characters as the name and looks in kPlain when the line
 * ends there, or in kWithArgument when a space and an argument follow. The argument readers check
 * form and range themselves, so a command they return can be used without testing its values
 * again.
 */
#include "sign/sign_command.h"

#include <array>

namespace gm::sign {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// Two digits at `at`, or -1.
int twoDigits(std::string_view s, std::size_t at) {
    if (at + 1 >= s.size() || !digit(s[at]) || !digit(s[at + 1])) return -1;
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// The month must be 1 to 12, because it indexes the table; clock() checks that before calling.
int monthLength(int year, int month) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A century year is leap only when 400 divides it: 2000 is, 1900 is not.
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// "mm/dd/yy hh:mm" exactly.
std::optional<SignCommand> clock(std::string_view a) {
    // The length is tested first, which keeps the fixed positions after it within the text.
    if (a.size() != 14 || a[2] != '/' || a[5] != '/' || a[8] != ' ' || a[11] != ':')
        return std::nullopt;
    SignCommand c{SignCommand::Kind::SetClock};
    c.month = twoDigits(a, 0);
    c.day = twoDigits(a, 3);
    c.year = twoDigits(a, 6);
    c.hour = twoDigits(a, 9);
    c.minute = twoDigits(a, 12);
    // The lower bounds also catch the -1 that twoDigits() gives for anything but two digits.
    if (c.month < 1 || c.month > 12 || c.year < 0 || c.hour < 0 || c.hour > 23 || c.minute < 0 ||
        c.minute > 59)
        return std::nullopt;
    // Two-digit years run from 1980 to 2079: 80 means 1980 and 79 means 2079. The full year
    // matters for 29 February.
    int fullYear = c.year < 80 ? 2000 + c.year : 1900 + c.year;
    if (c.day < 1 || c.day > monthLength(fullYear, c.month)) return std::nullopt;
    return c;
}

std::optional<SignCommand> temperature(std::string_view a) {
    // The plus or minus is required and one digit follows, so the range is -9 to 9: "-5" gives -5,
    // and "5" is refused.
    if (a.size() != 2 || (a[0] != '+' && a[0] != '-') || !digit(a[1])) return std::nullopt;
    SignCommand c{SignCommand::Kind::TemperatureOffset};
    c.temperatureOffset = (a[1] - '0') * (a[0] == '-' ? -1 : 1);
    return c;
}

std::optional<SignCommand> userCount(std::string_view a) {
    // Eight digits reach 99999999 at most, which fits in 32 bits, so the sum below cannot
    // overflow.
    if (a.empty() || a.size() > 8) return std::nullopt;
    SignCommand c{SignCommand::Kind::PresetUserCount};
    for (char ch : a) {
        if (!digit(ch)) return std::nullopt;
        c.userCount = c.userCount * 10 + static_cast<std::uint32_t>(ch - '0');
    }
    return c;
}

std::optional<SignCommand> clearGraphic(std::string_view a) {
    if (a.size() != 3 || !digit(a[0]) || !digit(a[1]) || !digit(a[2])) return std::nullopt;
    SignCommand c{SignCommand::Kind::ClearGraphic};
    c.graphicNumber = (a[0] - '0') * 100 + (a[1] - '0') * 10 + (a[2] - '0');
    if (c.graphicNumber < 101 || c.graphicNumber > 200) return std::nullopt;
    return c;
}

struct Plain {
    std::string_view name;
    SignCommand::Kind kind;
};
constexpr std::array<Plain, 12> kPlain = {{
    {"AI", SignCommand::Kind::StatusInquiry},
    {"CI", SignCommand::Kind::ClockInquiry},
    {"TI", SignCommand::Kind::TextInquiry},
    {"UI", SignCommand::Kind::UserCountInquiry},
    {"SI", SignCommand::Kind::SequenceTable},
    {"MI", SignCommand::Kind::MessageTable},
    {"GI", SignCommand::Kind::GraphicTable},
    {"AC", SignCommand::Kind::ClearAll},
    {"SC", SignCommand::Kind::ClearSequences},
    {"MC", SignCommand::Kind::ClearMessages},
    {"GC", SignCommand::Kind::ClearGraphics},
    {"GO", SignCommand::Kind::EndLink},
}};

struct WithArgument {
    std::string_view name;
    // Receives the text after the separating space and returns nothing to refuse it.
    std::optional<SignCommand> (*read)(std::string_view);
};
constexpr std::array<WithArgument, 4> kWithArgument = {{
    {"CL", clock},
    {"OL", temperature},
    {"PL", userCount},
    {"PC", clearGraphic},
}};

}  // namespace

// Trailing spaces are dropped first, so "AI  " counts as "AI". Names match by exact case.
std::optional<SignCommand> parseSignCommand(std::string_view line) {
    while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
    if (line.size() < 2) return std::nullopt;
    std::string_view name = line.substr(0, 2);
    if (line.size() == 2)
        for (const Plain& p : kPlain)
            if (p.name == name) return SignCommand{p.kind};
    // Just one space is taken as the separator. A second one reaches the reader as part of the
    // argument, so "OL  +3" is refused.
    if (line.size() > 3 && line[2] == ' ')
        for (const WithArgument& w : kWithArgument)
            if (w.name == name) return w.read(line.substr(3));
    return std::nullopt;
}

}  // namespace gm::sign
