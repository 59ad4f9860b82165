// The MESSAGE DIRECTORY screen: title and page label, the three column headers, the yellow list
// area that the cell texts take their colour from, the light red status line, a rule and the key
// legend.

#include "data/message_directory_screen.h"

#include <array>

namespace gm::data {

namespace {

using console::ScreenRecord;

constexpr std::uint8_t kBlue = 9, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13, kYellow = 14,
                       kWhite = 15;

// A run of `n` copies of one character, as a literal the records can point into.
template <std::size_t N>
struct Run {
    std::array<char, N> chars;
    constexpr explicit Run(char c) : chars{} { chars.fill(c); }
    constexpr std::string_view view() const { return {chars.data(), N}; }
};

constexpr Run<960> kListArea(' ');  // rows 3-14

// Three column headers of 26 characters: corner, " Name ", tee, " Date ", tee, " Time ", corner.
constexpr std::string_view kHeaders =
    "\xDA\xC4 Name \xC4\xC4\xC2\xC4 Date \xC2 Time \xBF"
    "\xDA\xC4 Name \xC4\xC4\xC2\xC4 Date \xC2 Time \xBF"
    "\xDA\xC4 Name \xC4\xC4\xC2\xC4 Date \xC2 Time \xBF";
static_assert(kHeaders.size() == 78);

constexpr std::string_view kLegend =
    " F1 - Create Message    F3 - Rename Message    ESC - Exit    PgUp - Prior page  "
    " F2 - Edit Message      F4 - Delete Message                  PgDn - Next page  ";
static_assert(kLegend.size() == 159);

constexpr ScreenRecord kMessageDirectoryScreen[] = {
    {0, 31, kLightCyan, 0, "MESSAGE DIRECTORY"},
    {0, 70, kLightMagenta, 0, "Page   "},
    {2, 0, kWhite, kBlue, kHeaders},
    {3, 0, kYellow, 0, kListArea.view()},
    {21, 0, kLightRed, 0, console::kBlankRow},
    {22, 0, kWhite, 0, console::kRule},
    {23, 0, kLightCyan, 0, kLegend},
};

}  // namespace

const console::ScreenRecordList MESSAGE_DIRECTORY_SCREEN{kMessageDirectoryScreen};

}  // namespace gm::data
