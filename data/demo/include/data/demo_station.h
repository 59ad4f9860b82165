#pragma once
// The demonstration station a first run starts with: messages that show what a sign can do, two
// schedules for sign 1, a user graphic and a sign directory. Written as data here; the
// demo-station tool turns it into the files of a station folder.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm::data {

struct DemoMessage {
    std::string_view name;            // file stem in .\MESSAGE
    std::vector<std::uint8_t> bytes;  // the whole record: mode code ... 80h
};

struct DemoSequence {
    std::string_view fileName;  // the schedule, as .\SEQUENCE holds it
    std::string_view messages;  // names joined by single commas (the NUL is the file's)
};

// A user graphic drawn as rows of "#" (lit) and "." per field, top row first.
struct DemoGraphic {
    int number;  // 101-200
    std::string_view name;
    int speed;                             // 1-4
    int height;                            // 7, 16 or 24
    std::vector<std::string_view> fields;  // each: `height` rows of equal length, separated by '\n'
};

const std::vector<DemoMessage>& demoMessages();
const std::vector<DemoSequence>& demoSequences();
const std::vector<DemoGraphic>& demoGraphics();
// Telephone numbers of signs 1 and 2 for the modem variant (the virtual line answers any).
const std::vector<std::string_view>& demoSignNumbers();

// The logo's tagline and its key line.
inline constexpr std::string_view DEMO_LOGO_WORD = "GLOWMARQUEE";
inline constexpr std::string_view DEMO_LOGO_TAGLINE = "MESSAGE PROGRAMMING STATION";
inline constexpr std::string_view DEMO_LOGO_KEY_LINE = "PRESS ANY KEY TO CONTINUE";

}  // namespace gm::data
