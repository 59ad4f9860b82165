#pragma once
// The logo screen at the end of start-up: a CGA mode-4 picture from logo.pic (or amlogo.pic) in the
// current directory, or a text saying there is none.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace gm::config {

// Logo file layout: a header that is not read, then up to 16 KB of mode-4 video memory (even scan
// lines at 0000h, odd ones at 2000h).
inline constexpr std::size_t kLogoHeaderSize = 7;
inline constexpr std::size_t kLogoImageSize = 16384;

// The installation's notice, shown as the last line when there is no logo file (the host setting
// logo_notice). UTF-8; shown in code page 437.
void setLogoNotice(std::string notice);
// The notice as handed over; the host setting's default until then.
extern std::string& logoNoticeSetting;
const std::string& logoNotice();

// The notice as it is shown: code page 437, control characters as blanks, characters without a
// CP437 form as "?", broken at blanks into lines of at most `width` characters (a word longer
// than a line is cut).
std::vector<std::string> logoNoticeLines(std::string_view utf8, std::size_t width);

// Sets graphics mode 4 with the display blanked (left on in diagnosticMode), shows the picture or
// the no-logo text with the notice, and turns the display on. The caller waits for a key.
void showLogo();

}  // namespace gm::config
