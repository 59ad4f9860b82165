/*
 * Sets up the date and time screen: two blank coloured rows and a key line below them.
 */
#include <array>

#include "screens/system_screens.h"

namespace gm::data {

namespace {

using console::ScreenRecord;

// Colours: 11 light cyan, 12 light red, 14 yellow.
constexpr std::array<ScreenRecord, 3> kDateTime = {{
    {10, 0, 14, 0, console::kBlankRow},
    {14, 0, 12, 0, console::kBlankRow},
    {23, 0, 11, 0,
     "              F1-Enter DATE  F2-Enter TIME    ESC-Return to main menu           "},
}};
// Fails the build if editing the key line changes its 80-cell width.
static_assert(kDateTime[2].text.size() == 80);

}  // namespace

const console::ScreenRecordList DATE_TIME_SCREEN = kDateTime;

}  // namespace gm::data
