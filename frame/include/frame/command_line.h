#pragma once
// The station's switches, read from the DOS command tail before anything else happens.

#include <string_view>

namespace gm::frame {

// The switches found in a command tail. A "/" followed by a letter or digit is a switch (lower
// case taken as upper case); the character after any other "/" is skipped; everything outside
// switches, and switches other than these four, is ignored.
struct Switches {
    bool diagnostic = false;        // /D
    bool firstPortOnly = false;     // /1
    bool slowBaud = false;          // /S: 1200 baud
    bool standardKeyboard = false;  // /K
    bool operator==(const Switches&) const = default;
};
Switches parseSwitches(std::string_view commandTail);

// Sets the program settings of each switch found (diagnosticMode, the ports, the divisors, the
// graphic editor's keyboard function and keys); settings without a switch keep their values.
void parseCommandLine(std::string_view commandTail);

}  // namespace gm::frame
