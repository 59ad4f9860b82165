/*
 * Turns the DOS command tail into program-wide settings in two steps: a scan that only fills a
 * Switches value, then a pass that writes the settings of the switches found. A setting whose
 * switch is absent is left as it was, so the load-time values must be in place beforehand.
 */
#include "frame/command_line.h"

#include "console/program_state.h"

namespace gm::frame {

namespace {

bool isLetterOrDigit(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

}  // namespace

Switches parseSwitches(std::string_view tail) {
    Switches s;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (tail[i] != '/') continue;
        if (i + 1 == tail.size()) break;  // a "/" at the very end
        // The character after the slash is consumed here whatever it is, so "/D1" sets only
        // diagnostic, and in "//D" the second slash is used up and nothing is set.
        char c = tail[++i];
        if (!isLetterOrDigit(c)) continue;
        switch (upper(c)) {
            case 'D': s.diagnostic = true; break;
            case '1': s.firstPortOnly = true; break;
            case 'S': s.slowBaud = true; break;
            case 'K': s.standardKeyboard = true; break;
            default: break;
        }
    }
    return s;
}

void parseCommandLine(std::string_view tail) {
    Switches s = parseSwitches(tail);
    if (s.diagnostic) diagnosticMode = kFlagSet;
    if (s.firstPortOnly) {
        primaryPort = 0x3F8;
        secondaryPort = 0;
    }
    if (s.slowBaud) modemDivisor = directDivisor = 0x60;
    if (s.standardKeyboard) {
        keyboardReadFunction = 0x00;
        graphicKeyA = 0x5700;
        graphicKeyB = 0x5800;
    }
}

}  // namespace gm::frame
