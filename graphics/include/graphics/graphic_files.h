#pragma once
// Where user graphics live on disk: slot s (0-99) is user graphic s + 1, picture number 101 + s,
// kept as USER(101 + s).PIX in the station's "pictures" folder.

#include <optional>
#include <string>
#include <string_view>

namespace gm::graphics {

inline constexpr int GRAPHIC_SLOTS = 100;
inline constexpr int FIRST_GRAPHIC_NUMBER = 101;  // the picture number of slot 0
inline constexpr std::string_view PICTURES_DIRECTORY = "pictures";
inline constexpr std::string_view GRAPHIC_FILE_PATTERN = "USER???.PIX";

// "USER101.PIX" for slot 0 ... "USER200.PIX" for slot 99; empty for a slot outside 0-99.
std::string graphicFileName(int slot);

}  // namespace gm::graphics
