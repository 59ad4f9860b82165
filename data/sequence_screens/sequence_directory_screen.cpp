// The MESSAGE SEQUENCING screen: title and page label, the three column headers, the yellow list
// area, a rule, the light green preview area of the selected sequence, the light red status line,
// a rule and the key legend.

#include <array>

#include "data/sequence_screens.h"

namespace gm::data {

namespace {

using console::ScreenRecord;

constexpr std::uint8_t kLightGrey = 7, kBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12,
                       kLightMagenta = 13, kYellow = 14, kWhite = 15;

template <std::size_t N>
struct Blanks {
    std::array<char, N> chars;
    constexpr Blanks() : chars{} { chars.fill(' '); }
    constexpr std::string_view view() const { return {chars.data(), N}; }
};

constexpr Blanks<960> kListArea;     // rows 3-14
constexpr Blanks<320> kPreviewArea;  // rows 16-19

// Three column headers of 25 characters with a blank between them: corner, " DATE ", tee,
// " TIME ", tee, " SIGN ", corner.
constexpr std::string_view kHeaders =
    "\xDA\xC4 DATE \xC4\xC2\xC4 TIME \xC2 SIGN \xBF "
    "\xDA\xC4 DATE \xC4\xC2\xC4 TIME \xC2 SIGN \xBF "
    "\xDA\xC4 DATE \xC4\xC2\xC4 TIME \xC2 SIGN \xBF";
static_assert(kHeaders.size() == 77);

constexpr std::string_view kLegend =
    " F1 - Create New Sequence      F4 - Delete   ESC - Exit   PgUp - Prior page     "
    " F2 - Edit Selected Sequence   F9 - Send immediate        PgDn - Next page     ";
static_assert(kLegend.size() == 159);

constexpr ScreenRecord kSequenceDirectoryScreen[] = {
    {0, 31, kLightCyan, 0, "MESSAGE SEQUENCING"},
    {0, 70, kLightMagenta, 0, "Page   "},
    {2, 0, kWhite, kBlue, kHeaders},
    {3, 0, kYellow, 0, kListArea.view()},
    {15, 0, kLightGrey, 0, console::kRule},
    {16, 0, kLightGreen, 0, kPreviewArea.view()},
    {21, 0, kLightRed, 0, console::kBlankRow},
    {22, 0, kWhite, 0, console::kRule},
    {23, 0, kLightCyan, 0, kLegend},
};

}  // namespace

const console::ScreenRecordList SEQUENCE_DIRECTORY_SCREEN{kSequenceDirectoryScreen};

}  // namespace gm::data
