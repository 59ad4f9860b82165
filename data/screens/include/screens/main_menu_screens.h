#pragma once
// The main control menu and its help screen.

#include "screen_record/screen_record.h"

namespace gm::data {

extern const console::ScreenRecordList MAIN_MENU_SCREEN;
// Row 24 holds a 20-cell white run at column 0 for the version text printed there.
extern const console::ScreenRecordList HELP_SCREEN;

}  // namespace gm::data
