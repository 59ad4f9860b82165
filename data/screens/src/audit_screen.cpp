/*
 * Lays out the system audit box as thirteen records, one per screen row, each 42 cells wide from
 * column 19 to 60. The records hold only the frame, labels and prompt, with blanks where a label
 * ends in a dash.
 */
#include <array>

#include "screens/system_screens.h"

namespace gm::data {

namespace {

using console::ScreenRecord;

// Code page 437 double lines: C9h BBh corners, CDh across, BAh down, C8h BCh lower corners.
#define GM_AUDIT_ROW(text) "\xBA" text "\xBA"
// Texts given to GM_AUDIT_ROW must be 40 characters long for the right border to line up. Keeping
// each \xBA in its own literal stops a text that begins with a hex digit from extending the
// escape.
constexpr std::array<ScreenRecord, 13> kAudit = {{
    {4, 19, 15, 1,
     "\xC9\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBB"},
    {5, 19, 15, 1, GM_AUDIT_ROW("    --- SYSTEM AUDIT INFORMATION ---    ")},
    {6, 19, 15, 1, GM_AUDIT_ROW("                                        ")},
    {7, 19, 15, 1, GM_AUDIT_ROW("    SOFTWARE VERSION -                  ")},
    {8, 19, 15, 1, GM_AUDIT_ROW("                                        ")},
    {9, 19, 15, 1, GM_AUDIT_ROW("    NUMBER OF MESSAGES      -           ")},
    {10, 19, 15, 1, GM_AUDIT_ROW("    NUMBER OF SEQUENCES     -           ")},
    {11, 19, 15, 1, GM_AUDIT_ROW("    NUMBER OF USER GRAPHICS -           ")},
    {12, 19, 15, 1, GM_AUDIT_ROW("                                        ")},
    {13, 19, 15, 1, GM_AUDIT_ROW("    FREE MEMORY -                       ")},
    {14, 19, 15, 1, GM_AUDIT_ROW("                                        ")},
    {15, 19, 15, 1, GM_AUDIT_ROW("         Press <CR> to continue         ")},
    {16, 19, 15, 1,
     "\xC8\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD"
     "\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xCD\xBC"},
}};
#undef GM_AUDIT_ROW

}  // namespace

const console::ScreenRecordList AUDIT_SCREEN = kAudit;

}  // namespace gm::data
