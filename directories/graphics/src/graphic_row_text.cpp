/*
 * Builds the list's column texts from plain numbers and header fields, with fixed widths so that
 * the columns line up.
 */
#include "directories/graphic_row_text.h"

#include "graphics/graphic_files.h"

namespace gm::directories {

namespace {

constexpr std::size_t kShownNameBytes = 8;
constexpr unsigned kNoonHour = 12, kLastHour = 23;

}  // namespace

std::string zeroPadded(unsigned value, int width) {
    std::string s(static_cast<std::size_t>(width), '0');
    // Fills from the right and drops digits that do not fit: 1234 in width 3 gives "234".
    for (int i = width - 1; i >= 0; --i, value /= 10)
        s[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    return s;
}

std::string blankPadded(unsigned value, int width) {
    std::string s = zeroPadded(value, width);
    // The bound i + 1 leaves the last digit alone, so zero still shows one "0".
    for (std::size_t i = 0; i + 1 < s.size() && s[i] == '0'; ++i) s[i] = ' ';
    return s;
}

std::string graphicNumberText(int place) {
    return zeroPadded(static_cast<unsigned>(graphics::FIRST_GRAPHIC_NUMBER + place), 3);
}

std::string graphicDateText(const graphics::GraphicHeader& h) {
    return zeroPadded(h.month, 2) + "/" + zeroPadded(h.day, 2) + "/" + zeroPadded(h.year % 100u, 2);
}

std::string graphicTimeText(const graphics::GraphicHeader& h) {
    // Hour 12 is excluded, so 12 stays 12 with "a" while 13 becomes 1 with "p"; an hour above 23
    // also gets "a".
    const bool afternoon = h.hour > kNoonHour && h.hour <= kLastHour;
    const unsigned shown = afternoon ? h.hour - kNoonHour : h.hour;
    return blankPadded(shown, 2) + ":" + zeroPadded(h.minute, 2) + (afternoon ? "p" : "a");
}

std::string graphicNameText(const graphics::GraphicHeader& h) {
    // Copies eight bytes without stopping at a zero byte.
    return std::string(h.name.begin(), h.name.begin() + kShownNameBytes);
}

}  // namespace gm::directories
