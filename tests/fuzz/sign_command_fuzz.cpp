// The virtual sign's command parser: any line gives a command with its fields in range, or none.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "sign/sign_command.h"

using namespace gm::sign;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line(reinterpret_cast<const char*>(data), size);
    auto c = parseSignCommand(line);
    // No command is a valid answer for any line; only parsed commands are checked.
    if (!c) return 0;
    using K = SignCommand::Kind;
    bool ok = true;
    switch (c->kind) {
        case K::SetClock:
            // These ranges do not tie the day to the month, so 31 February passes here. The prefix
            // test is safe on a short line, since substr from 0 just returns fewer characters.
            ok = c->month >= 1 && c->month <= 12 && c->day >= 1 && c->day <= 31 && c->year >= 0 &&
                 c->year <= 99 && c->hour >= 0 && c->hour <= 23 && c->minute >= 0 &&
                 c->minute <= 59 && line.substr(0, 3) == "CL ";
            break;
        case K::TemperatureOffset:
            ok = c->temperatureOffset >= -9 && c->temperatureOffset <= 9;
            break;
        // At most eight digits.
        case K::PresetUserCount: ok = c->userCount <= 99'999'999; break;
        case K::ClearGraphic: ok = c->graphicNumber >= 101 && c->graphicNumber <= 200; break;
        // The remaining kinds have no field checked here, only that the line has two or more
        // characters and starts with a capital letter.
        default: ok = line.size() >= 2 && line[0] >= 'A' && line[0] <= 'Z'; break;
    }
    if (!ok) __builtin_trap();
    return 0;
}
