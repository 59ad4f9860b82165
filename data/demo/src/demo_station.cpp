#include "data/demo_station.h"

#include "data/message_codes.h"

namespace gm::data {

namespace {

// A record from pieces: code bytes and texts, in order.
struct Piece {
    Piece(std::uint8_t code) : bytes{code} {}  // NOLINT: codes and texts mix in one list
    Piece(const char* text) : bytes(text, text + std::char_traits<char>::length(text)) {}  // NOLINT
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> record(std::initializer_list<Piece> pieces) {
    std::vector<std::uint8_t> out;
    for (const Piece& p : pieces) out.insert(out.end(), p.bytes.begin(), p.bytes.end());
    return out;
}

}  // namespace

const std::vector<DemoMessage>& demoMessages() {
    static const std::vector<DemoMessage> messages = {
        // Centred lines, a wipe in, then a picture beside text that sparkles in. A panel after a
        // two-line one starts on line 1 again: the lines it does not write keep their text.
        {"WELCOME", record({PANEL_MODE, "WELCOME TO", LINE_SELECT_2, "GLOWMARQUEE", EFFECT_WIPE_IN,
                            LINE_SELECT_1, "[44] MESSAGES", LINE_SELECT_2, "ON ANY SIGN",
                            EFFECT_SPARKLE, END_OF_MESSAGE})},
        // Travel text with a car driving through it.
        {"TRAVEL", record({TRAVEL_SPEED_2,
                           "SEND YOUR MESSAGES TO UP TO 20 SIGNS  [1]  BY CABLE OR "
                           "BY TELEPHONE   ",
                           END_OF_MESSAGE})},
        // The live fields: the time of day and the temperature.
        {"CLOCK", record({PANEL_MODE, "TIME ", TIME_FIELD, LINE_SELECT_2, "TEMP ", TEMPERATURE_F,
                          END_OF_PANEL, END_OF_MESSAGE})},
        // Wide letters over both lines, flashed; then slim ones scrolled up.
        {"SALE", record({PANEL_MODE, WIDE_TOGGLE, "SALE", WIDE_TOGGLE, EFFECT_FLASH, SLIM_TOGGLE,
                         "HALF PRICE", SLIM_TOGGLE, EFFECT_SCROLL_UP, END_OF_MESSAGE})},
        // An animation either side of a word, then typed on, then our own graphic.
        {"OPEN", record({PANEL_MODE, "[60] OPEN [60]", LINE_SELECT_2, "7 DAYS A WEEK",
                         EFFECT_TYPE_ON, LINE_SELECT_1, "[101] GLOW [101]", LINE_SELECT_2,
                         "EVERY DAY", END_OF_PANEL, END_OF_MESSAGE})},
        // A tour of the transitions.
        {"EFFECTS", record({PANEL_MODE, "SHUTTER", EFFECT_SHUTTER, "BURST", EFFECT_BURST, "SPREAD",
                            EFFECT_SPREAD, "SCROLL DOWN", EFFECT_SCROLL_DOWN, "DISSOLVE",
                            EFFECT_DISSOLVE, END_OF_MESSAGE})},
    };
    return messages;
}

const std::vector<DemoSequence>& demoSequences() {
    static const std::vector<DemoSequence> sequences = {
        {"$ON_0700.S01", "WELCOME,OPEN,CLOCK"},
        {"$MON0900.S01", "SALE,TRAVEL,EFFECTS"},
        // Dark at night.
        {"$OFF2200.S01", ""},
    };
    return sequences;
}

const std::vector<DemoGraphic>& demoGraphics() {
    // A star that twinkles: two fields, 9 columns, 7 dots high.
    static const std::vector<DemoGraphic> graphics = {
        {101,
         "STAR",
         3,
         7,
         {"....#....\n"
          "....#....\n"
          "..#####..\n"
          "#########\n"
          "..#####..\n"
          "....#....\n"
          "....#....",
          "#...#...#\n"
          ".#..#..#.\n"
          "..#.#.#..\n"
          "####.####\n"
          "..#.#.#..\n"
          ".#..#..#.\n"
          "#...#...#"}},
    };
    return graphics;
}

const std::vector<std::string_view>& demoSignNumbers() {
    static const std::vector<std::string_view> numbers = {"555-0101", "555-0102"};
    return numbers;
}

}  // namespace gm::data
