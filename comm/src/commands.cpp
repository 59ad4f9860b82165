// The commands with fields: clock, temperature offset, user count preset, one graphic's clear.

#include <cstdio>

#include "comm/protocol.h"

namespace gm::comm {

namespace {
std::string twoDigits(int value) {
    // Adding 100 after the first remainder brings negative values into range, so -5 gives "95" and
    // 2024 gives "24".
    value = ((value % 100) + 100) % 100;
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}
}  // namespace

std::string clockCommand(int month, int day, int year, int hour, int minute) {
    return "CL " + twoDigits(month) + "/" + twoDigits(day) + "/" + twoDigits(year) + " " +
           twoDigits(hour) + ":" + twoDigits(minute) + "\r";
}

std::string offsetCommand(int degrees) {
    // The command has room for a sign and one digit, so the value is clamped: -12 becomes "OL -9"
    // and 0 becomes "OL +0".
    if (degrees > 9) degrees = 9;
    if (degrees < -9) degrees = -9;
    std::string command = "OL ";
    command += degrees < 0 ? '-' : '+';
    command += static_cast<char>('0' + (degrees < 0 ? -degrees : degrees));
    command += '\r';
    return command;
}

std::string presetCommand(std::string_view digits) {
    // Takes at most eight characters; a shorter text is sent without padding.
    return "PL " + std::string(digits.substr(0, 8)) + "\r";
}

std::string clearGraphicCommand(int number) {
    char text[8];
    // The result is always 0 to 999, which fits the buffer with its terminator.
    std::snprintf(text, sizeof text, "%03d", ((number % 1000) + 1000) % 1000);
    return "PC " + std::string(text) + "\r";
}

}  // namespace gm::comm
