/*
 * Turns what the operator types, and the sign's user count reply, into the values and texts the
 * menus use. The functions keep no state and do not depend on each other.
 */
#include "sign_commands.h"

#include "wire/sign_protocol.h"

namespace gm::comm {

namespace {

bool digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The remainder of a negative number is negative in C++, hence the added 24: hour 1 with offset -3
// gives -2, then 22.
int offsetHour(int hour, int offsetHours) {
    return ((hour + offsetHours) % 24 + 24) % 24;
}

std::optional<std::string_view> clearCommandFor(std::uint8_t ch) {
    switch (ch) {
        case 'A':
        case 'a': return wire::AC_COMMAND;
        case 'S':
        case 's': return wire::SC_COMMAND;
        case 'M':
        case 'm': return wire::MC_COMMAND;
        case 'G':
        case 'g': return wire::GC_COMMAND;
        default: return std::nullopt;
    }
}

std::string userCountField(std::string_view uiText) {
    std::string digits = uiText.size() > 2 ? std::string(uiText.substr(2, 8)) : std::string();
    // A short reply is filled with zeros on the right. "UI00012345" becomes "00,012,345", then
    // four blanks and "12,345".
    digits.resize(8, '0');
    std::string field;
    for (std::size_t i = 0; i < 8; ++i) {
        if (i == 2 || i == 5) field.push_back(',');
        field.push_back(digits[i]);
    }
    for (std::size_t i = 0; i + 1 < field.size(); ++i) {
        if (field[i] == '0' || field[i] == ',')
            field[i] = ' ';
        else
            break;
    }
    return field + "  ";
}

std::optional<int> parseSignedOffset(std::string_view field) {
    const char a = field.size() > 0 ? field[0] : ' ';
    const char b = field.size() > 1 ? field[1] : ' ';
    if (a == ' ' && b == ' ') return 0;
    if ((a == '+' || a == '-') && digit(b)) return a == '-' ? -(b - '0') : b - '0';
    // A blank followed by a digit matches no case and gives nullopt.
    if (digit(a) && b == ' ') return a - '0';
    if (digit(a) && digit(b)) return (a - '0') * 10 + (b - '0');
    return std::nullopt;
}

}  // namespace gm::comm
