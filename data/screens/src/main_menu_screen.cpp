/*
 * Lays out the main menu as a fixed table of records, each giving row, column, foreground,
 * background and text. A yellow key label and its caption are separate records on the same row so
 * that they can differ in colour: a label such as "F1  - " fills columns 30-35 and its caption
 * starts at 36.
 */
#include <array>

#include "screens/main_menu_screens.h"

namespace gm::data {

namespace {

using console::ScreenRecord;

// Colours: 10 light green, 11 light cyan, 12 light red, 14 yellow.
constexpr std::array<ScreenRecord, 21> kMainMenu = {{
    {0, 28, 11, 0, "GLOWMARQUEE CONTROL MENU"},
    {4, 30, 14, 0, "F1  - "},
    {6, 30, 14, 0, "F2  - "},
    {8, 30, 14, 0, "F3  - "},
    {10, 30, 14, 0, "F4  - "},
    {12, 30, 14, 0, "F5  - "},
    {14, 30, 14, 0, "F6  - "},
    {16, 30, 12, 0, "F7  - "},
    {18, 30, 14, 0, "F8  - "},
    {20, 30, 14, 0, "F9  - "},
    {22, 30, 14, 0, "F10 - "},
    {4, 36, 10, 0, "HELP"},
    {6, 36, 10, 0, "MESSAGES"},
    {8, 36, 10, 0, "SEQUENCING"},
    {10, 36, 10, 0, "USER GRAPHICS"},
    {12, 36, 10, 0, "COMMUNICATIONS"},
    {14, 36, 10, 0, "SYSTEM AUDIT"},
    {16, 36, 12, 0, ".... unassigned ...."},
    {18, 36, 10, 0, "CONFIGURATION"},
    {20, 36, 10, 0, "SYSTEM DATE/TIME"},
    {22, 36, 10, 0, "QUIT (Return to DOS)"},
}};

}  // namespace

const console::ScreenRecordList MAIN_MENU_SCREEN = kMainMenu;

}  // namespace gm::data
