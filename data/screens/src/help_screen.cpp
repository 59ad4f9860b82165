#include <array>

#include "screens/main_menu_screens.h"

namespace gm::data {

namespace {

using console::keepCharacters;
using console::ScreenRecord;

// Colours: 0 black, 9 light blue (shows as blue), 10 light green, 11 light cyan, 12 light red,
// 13 light magenta, 14 yellow (shows as brown as a background), 15 white. The records of
// keepCharacters() turn words of the line above light green.
constexpr std::array<ScreenRecord, 33> kHelp = {{
    {0, 26, 11, 0, "GLOWMARQUEE USER HELP SCREEN"},
    {4, 0, 0, 14, " F1  - "},
    {6, 0, 0, 14, " F2  - "},
    {8, 0, 0, 14, " F3  - "},
    {10, 0, 0, 14, " F4  - "},
    {12, 0, 0, 14, " F5  - "},
    {14, 0, 0, 14, " F6  - "},
    {18, 0, 0, 14, " F8  - "},
    {20, 0, 0, 14, " F9  - "},
    {22, 0, 0, 14, " F10 - "},
    {16, 0, 12, 0, " F7  - "},

    {4, 8, 15, 0, "Selection to activate system HELP screen."},
    {4, 37, 10, 0, keepCharacters(4)},  // HELP
    {6, 8, 15, 0, "Selection to perform message creation or edit."},
    {6, 29, 10, 0, keepCharacters(7)},  // message
    {8, 8, 15, 0, "Selection to perform sequence creation or edit."},
    {8, 29, 10, 0, keepCharacters(8)},  // sequence
    {10, 8, 15, 0, "Selection to create or edit user graphics."},
    {10, 36, 10, 0, keepCharacters(13)},  // user graphics
    {12, 8, 15, 0, "Selection to setup or establish communications."},
    {12, 21, 10, 0, keepCharacters(5)},   // setup
    {12, 40, 10, 0, keepCharacters(14)},  // communications
    {14, 8, 15, 0, "Selection to SHOW system MEMORY information."},
    {16, 8, 13, 0, "unassigned"},
    {18, 8, 15, 0, "Selection to set sign configuration."},
    {18, 25, 10, 0, keepCharacters(18)},  // sign configuration
    {20, 8, 15, 0, "Selection to set system date or time."},
    {20, 25, 10, 0, keepCharacters(19)},  // system date or time
    {22, 8, 15, 0, "Selection to exit GLOWMARQUEE program (Return to DOS)."},
    {22, 21, 10, 0, keepCharacters(4)},   // exit
    {22, 47, 10, 0, keepCharacters(13)},  // Return to DOS

    {24, 0, 15, 0, "                    "},
    {24, 23, 15, 9, " Press any key to continue "},
}};

}  // namespace

const console::ScreenRecordList HELP_SCREEN = kHelp;

}  // namespace gm::data
