#pragma once
// The texts of one row of the USER DEFINED GRAPHICS list, made from a graphic's header. Numbers
// keep their last digits when they are wider than their column.

#include <string>

#include "graphics/graphic_header.h"

namespace gm::directories {

// `value` as `width` digits with leading zeros ("007").
std::string zeroPadded(unsigned value, int width);
// As zeroPadded, but every zero before the first other digit shown as a space; the last digit
// always shows ("  7", "  0").
std::string blankPadded(unsigned value, int width);

// The number of list place 0-99: "101" ... "200".
std::string graphicNumberText(int place);
// month "/" day "/" the year's last two digits, each two digits with leading zeros: "12/31/03".
std::string graphicDateText(const graphics::GraphicHeader& h);
// 12-hour time: hours 13-23 shown less 12 and followed by "p", 0-12 as they are and followed by
// "a"; the hour with a leading zero shown as a space: "12:05a", " 1:05p", " 0:30a".
std::string graphicTimeText(const graphics::GraphicHeader& h);
// The name column: the first 8 name bytes as they are.
std::string graphicNameText(const graphics::GraphicHeader& h);

}  // namespace gm::directories
