// F1 of the graphic editor: every key of the editing screen on one text screen.

#include <array>

#include "data/graphic_editor_texts.h"

namespace gm::data {

namespace {

using console::ScreenRecord;

// Colours: 11 light cyan (title), 14 yellow (keys), 15 white (what they do), 10 light green
// (the way back).
constexpr ScreenRecord kHelp[] = {
    {0, 29, 11, 0, "PIX EDIT KEY FUNCTIONS"},
    {2, 1, 14, 0, "Arrows"},
    {2, 13, 15, 0, "Move the cursor dot"},
    {3, 1, 14, 0, "Shift-Arrows"},
    {3, 13, 15, 0, "Move the whole field"},
    {4, 1, 14, 0, "Tab/Sh-Tab"},
    {4, 13, 15, 0, "Cursor 4 columns right/left"},
    {5, 1, 14, 0, "Home / End"},
    {5, 13, 15, 0, "First / last column, field"},
    {6, 1, 14, 0, "PgUp / PgDn"},
    {6, 13, 15, 0, "Next / previous field"},
    {7, 1, 14, 0, "Enter  + -"},
    {7, 13, 15, 0, "Toggle, light, darken dot"},
    {8, 1, 14, 0, "Ins / Del"},
    {8, 13, 15, 0, "Insert / delete column"},
    {9, 1, 14, 0, "Characters"},
    {9, 13, 15, 0, "Type from the font"},
    {10, 1, 14, 0, "[  {"},
    {10, 13, 15, 0, "Insert a picture"},
    {11, 1, 14, 0, "Mouse"},
    {11, 13, 15, 0, "Left lights, right darkens"},
    {2, 44, 14, 0, "F2"},
    {2, 56, 15, 0, "Next or new field"},
    {3, 44, 14, 0, "F3 / F4"},
    {3, 56, 15, 0, "Shadow / delete field"},
    {4, 44, 14, 0, "F5"},
    {4, 56, 15, 0, "Save and exit"},
    {5, 44, 14, 0, "F6 / F8"},
    {5, 56, 15, 0, "Insert / clear field"},
    {6, 44, 14, 0, "F7 / F9"},
    {6, 56, 15, 0, "Copy / copy inverted"},
    {7, 44, 14, 0, "F10"},
    {7, 56, 15, 0, "Camera into field"},
    {8, 44, 14, 0, "F11 / F12"},
    {8, 56, 15, 0, "Library / fonts"},
    {9, 44, 14, 0, "Ctrl-F5"},
    {9, 56, 15, 0, "Store field as block"},
    {10, 44, 14, 0, "Alt-F5"},
    {10, 56, 15, 0, "Exchange field, block"},
    {11, 44, 14, 0, "Ctrl-F6/F8"},
    {11, 56, 15, 0, "Insert / put block"},
    {13, 1, 14, 0, "Ctrl-F7"},
    {13, 13, 15, 0, "Character set CHAR or UNIQ"},
    {14, 1, 14, 0, "Ctrl/Alt-F9"},
    {14, 13, 15, 0, "Wide / slim (16, 24 high)"},
    {15, 1, 14, 0, "Ctrl-H J K L"},
    {15, 14, 15, 0, "Speed 1, 2, 3, 4"},
    {13, 44, 14, 0, "Ctrl-R"},
    {13, 56, 15, 0, "Reverse the field order"},
    {14, 44, 14, 0, "ESC"},
    {14, 56, 15, 0, "Exit without saving"},
    {15, 44, 14, 0, "Ctrl-C"},
    {15, 56, 15, 0, "End the program"},
};

// The end mark sits in the row field of the last record and has to stay last, behind all text.
// Change the 4 along with the records: one too many does not compile, while one too few leaves a
// zero-filled record, row 0, after the end mark.
constexpr std::array<ScreenRecord, 4> kFooter = {{
    {17, 0, 15, 0, console::kRule},
    {19, 22, 10, 0, "ESC - Return to the graphic editor"},
    {21, 0, 15, 0, console::kRule},
    {console::kEndOfList, 0, 0, 0, ""},
}};

// Joins the two tables at compile time by calling the lambda on the spot, so the finished list
// needs no work at program start.
constexpr auto kScreen = [] {
    // The length is taken from the table, so a new key line needs no count changed here. With 53
    // help records and 4 footer records the result holds 57.
    constexpr std::size_t help = std::size(kHelp);
    std::array<ScreenRecord, help + kFooter.size()> all{};
    // Help records keep their table order at the front, indexes 0-52.
    for (std::size_t i = 0; i < help; ++i) all[i] = kHelp[i];
    // The footer follows directly at indexes 53-56. Were it copied first, the end mark would stand
    // ahead of the key lines.
    for (std::size_t i = 0; i < kFooter.size(); ++i) all[help + i] = kFooter[i];
    return all;
}();

}  // namespace

// Built from the joined array, not from kHelp, which has neither the footer nor the end mark.
const console::ScreenRecordList PIX_EDIT_HELP_SCREEN = kScreen;

}  // namespace gm::data
