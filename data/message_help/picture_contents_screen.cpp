// The PICTURE TABLE OF CONTENTS screen records.

#include "data/picture_contents_screen.h"

namespace gm::data {

namespace {

using console::kBlankRow;
using console::ScreenRecord;

constexpr std::uint8_t kLightMagenta = 13, kLightCyan = 11, kYellow = 14;

constexpr ScreenRecord kContentsScreen[] = {
    {0, 27, kLightCyan, 0, "PICTURE TABLE OF CONTENTS"},
    // The list area: the pages' text takes its yellow from these blanks.
    {2, 0, kYellow, 0, kBlankRow},
    {3, 0, kYellow, 0, kBlankRow},
    {4, 0, kYellow, 0, kBlankRow},
    {5, 0, kYellow, 0, kBlankRow},
    {6, 0, kYellow, 0, kBlankRow},
    {7, 0, kYellow, 0, kBlankRow},
    {8, 0, kYellow, 0, kBlankRow},
    {9, 0, kYellow, 0, kBlankRow},
    {10, 0, kYellow, 0, kBlankRow},
    {11, 0, kYellow, 0, kBlankRow},
    {12, 0, kYellow, 0, kBlankRow},
    {13, 0, kYellow, 0, kBlankRow},
    {14, 0, kYellow, 0, kBlankRow},
    {18, 27, kLightMagenta, 0, "* - Denotes an animation."},
    {23, 14, kLightCyan, 0, "Use PgUp or PgDn or Press <ESC> to return to message"},
};

}  // namespace

const console::ScreenRecordList PICTURE_CONTENTS_SCREEN{kContentsScreen};

}  // namespace gm::data
