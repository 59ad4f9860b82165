#pragma once
// The start-up sequence: switches, the two interrupt handlers, the security check, the mouse test,
// loading the store, the configuration, the link and the logo.

#include <cstdint>
#include <string_view>

#include "platform/dos_types.h"

namespace gm::frame {

// One mark on the start-up progress line. The first call of a run prints CR LF LF
// "-- LOADING MQ900 Version 9528"; each call then prints "." or, in diagnostic mode, the code's
// numbered text (code 0's text for a code without one).
void printStartupProgress(int code);
// The next mark starts the line again with its heading (runStartUp does this for each run).
void restartStartupProgress();
// Whether this run's heading is on the screen yet.
extern bool& startupHeadingShown;

// The progress code of the mouse driver test: 15 for a vector with a 0 segment or offset, 16 for a
// vector pointing at an IRET (CFh), 17 for a driver.
int mouseProgressCode(platform::FarPtr vector, std::uint8_t byteAtVector);

// Steps 1 to 13 of start-up, ending in text mode after the logo's key. Every program-wide setting
// starts from its load-time value.
void runStartUp(std::string_view commandTail);

// Start-up for a run from the host's command line that works on the station's memory without an
// operator at the screen: the switches, the two handlers, the security check, the store loaded
// and the configuration read; no mouse test, link or logo.
void runStartUpWithoutLink(std::string_view commandTail);

// The tail of start-up, run again after a saved configuration: progress 4, the communication
// device, the sign directory file on modem installations, the logo and its key, text mode.
void setUpLinkAndShowLogo();

}  // namespace gm::frame
