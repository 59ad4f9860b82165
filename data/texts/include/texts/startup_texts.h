#pragma once
// The texts of the start-up progress line and the version.

#include <array>
#include <string_view>

namespace gm::data {

// CR LF LF "-- LOADING MQ900 ", printed before the first progress mark.
extern const std::string_view LOADING_HEADING;
// "Version 9528": after the heading, and on the help screen.
extern const std::string_view VERSION_TEXT;
// The progress mark outside diagnostic mode.
extern const std::string_view PROGRESS_DOT;
// STARTUP_PROGRESS_TEXTS[code] for codes 0-18, each with its leading CR LF; empty where a code
// has no text of its own.
extern const std::array<std::string_view, 19> STARTUP_PROGRESS_TEXTS;
// After the host's notes (a serial port that could not be opened), before the logo covers them.
extern const std::string_view HOST_NOTES_KEY_TEXT;

}  // namespace gm::data
