// The terminal's key decoder against the byte sequences xterm (and tmux send-keys) produce.

#include "tty/key_decoder.h"
#include "tty/terminal_screen.h"

#include <gtest/gtest.h>

#include <vector>

namespace gm::tty {
namespace {

using platform::KeyStroke;
namespace ShiftBits = platform::ShiftBits;

// Codes are in the PC BIOS form, scan code in the high byte and character in the low byte: 0x1E61
// is scan code 1E with 'a', 61. Keys without a character, such as F1, have 0 in the low byte.
struct Case {
    const char* key;
    std::string bytes;
    std::vector<std::uint16_t> codes;
    bool pause = false;  // the input pauses after the bytes
};

// Feeds one byte at a time, as a terminal may split its input anywhere. Without `pause`, a
// sequence still open at the end stays held in the decoder and does not show in the result.
std::vector<KeyStroke> decode(const std::string& bytes, bool pause) {
    std::vector<KeyStroke> out;
    KeyDecoder d([&](KeyStroke k) { out.push_back(k); });
    // The cast keeps bytes from 0x80 up positive on platforms where char is signed.
    for (char b : bytes) d.feed(static_cast<std::uint8_t>(b));
    if (pause) d.timeout();
    return out;
}

// Drops the shift flags, so the tables built on it compare codes alone;
// ShiftFlagsFollowTheModifiers checks the flags.
std::vector<std::uint16_t> codes(const std::vector<KeyStroke>& keys) {
    std::vector<std::uint16_t> out;
    for (const KeyStroke& k : keys) out.push_back(k.code);
    return out;
}

std::string hex(const std::vector<std::uint16_t>& v) {
    std::string s;
    // Four digits, a blank and the closing NUL take 6 of the 8 bytes.
    char buf[8];
    for (std::uint16_t c : v) {
        std::snprintf(buf, sizeof buf, "%04X ", c);
        s += buf;
    }
    return s.empty() ? "(none)" : s;
}

// Every row gets a new decoder through decode(), so an unfinished sequence in one row cannot spoil
// the next. EXPECT_EQ lets the remaining rows run after a failure.
void check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        auto got = codes(decode(c.bytes, c.pause));
        EXPECT_EQ(got, c.codes) << c.key << ": got " << hex(got) << ", want " << hex(c.codes);
    }
}

// The second number of a sequence is xterm's modifier, 1 plus a sum of Shift 1, Alt 2 and Ctrl 4.
// So 5 is Ctrl alone and 6 is Ctrl with Shift, which has no code of its own and yields the Ctrl
// code: "15;6" gives 0x6200 for F5. F11 and F12 lie outside the run of F1 to F10, at 0x85 and
// 0x86, so their codes cannot be reached by counting on from F10.
TEST(KeyDecoder, FunctionKeys) {
    check({
        {"F1", "\x1bOP", {0x3B00}},
        {"F2", "\x1bOQ", {0x3C00}},
        {"F3", "\x1bOR", {0x3D00}},
        {"F4", "\x1bOS", {0x3E00}},
        {"F5", "\x1b[15~", {0x3F00}},
        {"F6", "\x1b[17~", {0x4000}},
        {"F7", "\x1b[18~", {0x4100}},
        {"F8", "\x1b[19~", {0x4200}},
        {"F9", "\x1b[20~", {0x4300}},
        {"F10", "\x1b[21~", {0x4400}},
        {"F11", "\x1b[23~", {0x8500}},
        {"F12", "\x1b[24~", {0x8600}},
        {"Shift-F1", "\x1b[1;2P", {0x5400}},
        {"Ctrl-F2", "\x1b[1;5Q", {0x5F00}},
        {"Alt-F1", "\x1b[1;3P", {0x6800}},
        {"Shift-F8", "\x1b[19;2~", {0x5B00}},
        {"Ctrl-F8", "\x1b[19;5~", {0x6500}},
        {"Alt-F9", "\x1b[20;3~", {0x7000}},
        {"Shift-F11", "\x1b[23;2~", {0x8700}},
        {"Ctrl-F12", "\x1b[24;5~", {0x8A00}},
        {"Alt-F12", "\x1b[24;3~", {0x8C00}},
        {"Ctrl-Shift-F5: Ctrl wins", "\x1b[15;6~", {0x6200}},
        {"old xterm F1", "\x1b[11~", {0x3B00}},
        {"SS3 with a modifier", "\x1bO5P", {0x5E00}},
        {"Linux console F1", "\x1b[[A", {0x3B00}},
        {"Linux console F5", "\x1b[[E", {0x3F00}},
    });
}

// Terminals send the same key in several forms, and each must end in one code: Home arrives as ESC
// [ 1 ~, ESC [ 7 ~, ESC [ H or ESC O H and is 0x4700 every time. Shift leaves the code of Up
// alone, while Ctrl and Alt select other codes, such as 0x7300 for Ctrl-Left.
TEST(KeyDecoder, CursorBlock) {
    check({
        {"Up", "\x1b[A", {0x4800}},           {"Up (application mode)", "\x1bOA", {0x4800}},
        {"Down", "\x1b[B", {0x5000}},         {"Right", "\x1b[C", {0x4D00}},
        {"Left", "\x1b[D", {0x4B00}},         {"Shift-Up keeps the key", "\x1b[1;2A", {0x4800}},
        {"Ctrl-Left", "\x1b[1;5D", {0x7300}}, {"Ctrl-Right", "\x1b[1;5C", {0x7400}},
        {"Alt-Up", "\x1b[1;3A", {0x9800}},    {"Home", "\x1b[1~", {0x4700}},
        {"Home (CSI H)", "\x1b[H", {0x4700}}, {"Home (SS3 H)", "\x1bOH", {0x4700}},
        {"Home (rxvt)", "\x1b[7~", {0x4700}}, {"End", "\x1b[4~", {0x4F00}},
        {"End (CSI F)", "\x1b[F", {0x4F00}},  {"End (SS3 F)", "\x1bOF", {0x4F00}},
        {"Ctrl-Home", "\x1b[1;5H", {0x7700}}, {"Ctrl-End", "\x1b[1;5F", {0x7500}},
        {"Ins", "\x1b[2~", {0x5200}},         {"Del", "\x1b[3~", {0x5300}},
        {"Ctrl-Del", "\x1b[3;5~", {0x9300}},  {"PgUp", "\x1b[5~", {0x4900}},
        {"PgDn", "\x1b[6~", {0x5100}},        {"Alt-PgUp", "\x1b[5;3~", {0x9900}},
        {"Ctrl-PgUp", "\x1b[5;5~", {0x8400}}, {"Ctrl-PgDn", "\x1b[6;5~", {0x7600}},
        {"Shift-Tab", "\x1b[Z", {0x0F00}},    {"keypad Enter", "\x1bOM", {0x1C0D}},
    });
}

// The scan code names the key and not the character, so "1" and "!" share 02. Text beyond ASCII
// arrives as UTF-8 and is turned into its code page byte with scan code 0; a character the page
// lacks types nothing. A broken character is dropped without taking the key after it along. Some
// literals are split because a hex escape would otherwise swallow the letter that follows, and
// Ctrl-@ needs an explicit length because a literal would end at its NUL.
TEST(KeyDecoder, CharactersAndControls) {
    check({
        {"a", "a", {0x1E61}},
        {"A", "A", {0x1E41}},
        {"1", "1", {0x0231}},
        {"!", "!", {0x0221}},
        {"Space", " ", {0x3920}},
        {"~", "~", {0x297E}},
        {"Enter", "\r", {0x1C0D}},
        {"Tab", "\t", {0x0F09}},
        {"Backspace", "\x7f", {0x0E08}},
        {"Backspace as ^H", "\x08", {0x0E08}},
        {"Ctrl-A", "\x01", {0x1E01}},
        {"Ctrl-C", "\x03", {0x2E03}},
        {"Ctrl-Z", "\x1a", {0x2C1A}},
        {"Ctrl-J", "\n", {0x240A}},
        {"Ctrl-@", std::string(1, '\0'), {0x0300}},
        {"Ctrl-]", "\x1d", {0x1B1D}},
        {"Ctrl-^", "\x1e", {0x071E}},
        {"several", "ab\x1bOPc", {0x1E61, 0x3062, 0x3B00, 0x2E63}},
        {"e acute", "\xC3\xA9", {0x0082}},
        {"u umlaut", "\xC3\xBC", {0x0081}},
        {"pound", "\xC2\xA3", {0x009C}},
        {"box drawing typed", "\xE2\x94\x82", {0x00B3}},
        {"euro: not in the code page", "\xE2\x82\xAC", {}},
        {"a stray continuation byte",
         "\x80"
         "a",
         {0x1E61}},
        {"a broken character, then a key",
         "\xC3"
         "a",
         {0x1E61}},
    });
}

// ESC directly followed by a key means Alt with that key, and the character byte becomes 0. Case
// is lost, so x and X both give 0x2D00. Digits and the minus sign move to scan codes of their own,
// 0x7800 for Alt-1, and Alt-Space alone in this table keeps its character.
TEST(KeyDecoder, AltAsEscapePrefix) {
    check({
        {"Alt-x", "\x1bx", {0x2D00}},
        {"Alt-X", "\x1bX", {0x2D00}},
        {"Alt-1",
         "\x1b"
         "1",
         {0x7800}},
        {"Alt--", "\x1b-", {0x8200}},
        {"Alt-Enter", "\x1b\r", {0x1C00}},
        {"Alt-Backspace", "\x1b\x7f", {0x0E00}},
        {"Alt-Tab", "\x1b\t", {0xA500}},
        {"Alt-Ctrl-A", "\x1b\x01", {0x1E00}},
        {"Alt-Space", "\x1b ", {0x3920}},
    });
}

// An ESC may be the key itself, an Alt prefix or the start of a sequence, and only later bytes or
// a pause can tell. After the pause, ESC [ counts as Alt-[, but once parameters have followed it
// can no longer be a key press and is discarded.
TEST(KeyDecoder, EscapeIsSettledByThePause) {
    check({
        {"lone ESC, no pause yet", "\x1b", {}},
        {"lone ESC", "\x1b", {0x011B}, true},
        {"two ESCs", "\x1b\x1b", {0x011B, 0x011B}, true},
        {"ESC, then a sequence", "\x1b\x1b[A", {0x011B, 0x4800}},
        {"Alt-[", "\x1b[", {0x1A00}, true},
        {"Alt-O", "\x1bO", {0x1800}, true},
        {"an unfinished sequence is dropped", "\x1b[1;5", {}, true},
    });
    // The same decoder is now watched byte by byte: waiting() must be true whenever bytes are
    // held, in an escape sequence or inside a UTF-8 character. 0xE2 begins a three-byte character;
    // the timeout discards it, so the 'a' afterwards is typed normally and only Up and 'a' come
    // out.
    std::vector<KeyStroke> out;
    KeyDecoder d([&](KeyStroke k) { out.push_back(k); });
    d.feed(0x1B);
    EXPECT_TRUE(d.waiting());
    d.feed('[');
    EXPECT_TRUE(d.waiting());
    d.feed('A');
    EXPECT_FALSE(d.waiting());
    d.feed(0xE2);
    EXPECT_TRUE(d.waiting());  // half a character
    d.timeout();
    d.feed('a');
    EXPECT_EQ(codes(out), (std::vector<std::uint16_t>{0x4800, 0x1E61}));
}

// A held ESC waits at most 25 ms of quiet input for the rest of its sequence: the pause that
// settles it and the one just short of it, for a lone ESC and for a sequence split between reads.
TEST(KeyDecoder, HeldBytesSettleAfterTwentyFiveQuietMilliseconds) {
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    // A row is one input split in two by a stretch of silence, whose length decides whether the
    // halves belong together.
    struct Quiet {
        const char* name;
        std::string before, after;  // bytes before and after the quiet time
        std::chrono::nanoseconds quiet;
        std::vector<std::uint16_t> codes;
    };
    // The limit is tested from both sides: at 24.999 ms ESC [ still joins with A to make Up,
    // 0x4800, and at 25 ms it has become Alt-[, 0x1A00, so the A is typed as a letter.
    const Quiet cases[] = {
        {"lone ESC, just short", "\x1b", "", milliseconds(25) - microseconds(1), {}},
        {"lone ESC, settled", "\x1b", "", milliseconds(25), {0x011B}},
        {"ESC [ then A, just short", "\x1b[", "A", milliseconds(25) - microseconds(1), {0x4800}},
        {"ESC [ then A, settled first", "\x1b[", "A", milliseconds(25), {0x1A00, 0x1E41}},
        {"ESC then [A, just short", "\x1b", "[A", milliseconds(24), {0x4800}},
    };
    for (const Quiet& c : cases) {
        std::vector<KeyStroke> out;
        KeyDecoder d([&](KeyStroke k) { out.push_back(k); });
        for (char b : c.before) d.feed(static_cast<std::uint8_t>(b));
        // The quiet time is handed over as a number and nothing sleeps, which makes a difference
        // of one microsecond testable on a busy machine.
        d.quietFor(c.quiet);
        for (char b : c.after) d.feed(static_cast<std::uint8_t>(b));
        EXPECT_EQ(codes(out), c.codes) << c.name << ": got " << hex(codes(out));
    }
}

// The letter after most of the sequences shows that the decoder has swallowed exactly the sequence
// and is ready for keys again. The position report ends in R, as a modified F3 does, but 40 is too
// large for a modifier, so no key may come of it. Overlong parameters are still consumed up to
// their final ~. A control byte inside a sequence abandons it and counts as a key itself, here
// Enter.
TEST(KeyDecoder, ReportsAndUnknownSequencesAreDroppedWhole) {
    check({
        {"SGR mouse report",
         "\x1b[<0;10;5M"
         "a",
         {0x1E61}},
        {"device attributes",
         "\x1b[?1;2c"
         "b",
         {0x3062}},
        {"cursor position report past any modifier",
         "\x1b[12;40R"
         "c",
         {0x2E63}},
        {"unknown tilde key",
         "\x1b[99~"
         "d",
         {0x2064}},
        {"focus in",
         "\x1b[I"
         "e",
         {0x1265}},
        {"paste brackets", "\x1b[200~x\x1b[201~", {0x2D78}},
        {"overlong parameters", "\x1b[" + std::string(40, '1') + "~f", {0x2166}},
        {"a control byte breaks a sequence off", "\x1b[1\r", {0x1C0D}},
    });
}

// The flags are compared whole, so one flag too many fails as well. A capital letter implies Shift
// although the terminal never reports the key, and it is always given as the left one.
TEST(KeyDecoder, ShiftFlagsFollowTheModifiers) {
    struct FlagCase {
        const char* bytes;
        std::uint8_t flags;
    };
    const FlagCase cases[] = {
        {"a", 0},
        {"A", ShiftBits::kLeftShift},
        {"\x1b[19;5~", ShiftBits::kCtrl},
        {"\x1b[19;3~", ShiftBits::kAlt},
        {"\x1b[19;2~", ShiftBits::kLeftShift},
        {"\x1b[1;2A", ShiftBits::kLeftShift},
        {"\x1bx", ShiftBits::kAlt},
        {"\x03", ShiftBits::kCtrl},
    };
    for (const FlagCase& c : cases) {
        auto keys = decode(c.bytes, false);
        // Stops before keys[0] is read if nothing was decoded.
        ASSERT_EQ(keys.size(), 1u) << c.bytes;
        EXPECT_EQ(keys[0].shiftFlags, c.flags) << c.bytes;
    }
}

}  // namespace
// Between ESC [ 200 ~ and ESC [ 201 ~ keys go to the paste sink. There CR, LF and CR LF each
// become one Enter, 0x1C0D, so the decoder has to remember a CR to skip the LF right after it,
// while two LFs stay two lines. Outside a paste LF remains Ctrl-J, 0x240A.
TEST(KeyDecoder, PastedTextGoesToThePasteSinkLineEndsAsOneEnter) {
    struct PasteCase {
        const char* what;
        std::string bytes;
        std::vector<std::uint16_t> typed, pasted;
    };
    const std::uint16_t kA = 0x1E41, kB = 0x3042, kEnter = 0x1C0D, kX = 0x2D78, kTab = 0x0F09;
    const PasteCase cases[] = {
        {"a line", "\x1b[200~AB\x1b[201~x", {kX}, {kA, kB}},
        {"CR, LF and CR LF",
         "\x1b[200~A\rB\nA\r\nB\x1b[201~",
         {},
         {kA, kEnter, kB, kEnter, kA, kEnter, kB}},
        {"two LFs are two lines", "\x1b[200~A\n\nB\x1b[201~", {}, {kA, kEnter, kEnter, kB}},
        {"a tab and keys inside", "\x1b[200~\t\x1b[A\x1b[201~", {}, {kTab, 0x4800}},
        {"LF outside a paste is Ctrl-J", "\n", {0x240A}, {}},
        {"an end without a start", "\x1b[201~x", {kX}, {}},
    };
    for (const PasteCase& c : cases) {
        // Both sinks are recorded and compared, so a key that lands in the wrong one fails twice:
        // missing in one list, surplus in the other.
        std::vector<KeyStroke> typed, pasted;
        KeyDecoder d([&](KeyStroke k) { typed.push_back(k); });
        d.setPasteSink([&](KeyStroke k) { pasted.push_back(k); });
        for (char b : c.bytes) d.feed(static_cast<std::uint8_t>(b));
        EXPECT_EQ(codes(typed), c.typed) << c.what << ": typed " << hex(codes(typed));
        EXPECT_EQ(codes(pasted), c.pasted) << c.what << ": pasted " << hex(codes(pasted));
    }
    // Without a paste sink, pasted text is typed.
    EXPECT_EQ(codes(decode("\x1b[200~AB\x1b[201~", false)), (std::vector<std::uint16_t>{kA, kB}));
}

}  // namespace gm::tty

namespace gm::tty {
namespace {

// A report reads ESC [ < button ; column ; row, ended by M for a press or m for a release. In the
// button number 32 marks motion, 64 the wheel and 16 Ctrl, and the low two bits give the button,
// with 3 for none. So 48 is 32 + 16 + 0, a drag with the left button and Ctrl held, and 35 is 32 +
// 3, plain motion.
TEST(KeyDecoder, SgrMouseReportsGoToTheMouseSink) {
    struct MouseCase {
        const char* what;
        std::string bytes;
        std::vector<MouseReport> reports;
    };
    // Expected positions count from 0 while the terminal counts from 1, so "80;25" becomes 79, 24.
    // That is also why a position of 0 is not a valid report.
    auto report = [](int column, int row, int button, bool pressed, bool motion = false,
                     bool wheel = false) {
        return MouseReport{column, row, button, pressed, motion, wheel};
    };
    const std::vector<MouseCase> cases = {
        {"left press", "\x1b[<0;1;1M", {report(0, 0, 0, true)}},
        {"left release", "\x1b[<0;12;5m", {report(11, 4, 0, false)}},
        {"right press", "\x1b[<2;80;25M", {report(79, 24, 2, true)}},
        {"motion, no button", "\x1b[<35;40;3M", {report(39, 2, 3, true, true)}},
        {"drag with left and Ctrl", "\x1b[<48;7;2M", {report(6, 1, 0, true, true)}},
        {"wheel", "\x1b[<64;7;2M", {report(6, 1, 0, true, false, true)}},
        {"two in a row",
         "\x1b[<0;2;2M\x1b[<0;2;2m",
         {report(1, 1, 0, true), report(1, 1, 0, false)}},
        {"too few numbers", "\x1b[<0;2M", {}},
        {"a zero position", "\x1b[<0;0;3M", {}},
    };
    for (const MouseCase& c : cases) {
        std::vector<MouseReport> got;
        std::vector<KeyStroke> keys;
        KeyDecoder d([&](KeyStroke k) { keys.push_back(k); });
        d.setMouseSink([&](const MouseReport& r) { got.push_back(r); });
        for (char b : c.bytes) d.feed(static_cast<std::uint8_t>(b));
        EXPECT_EQ(got, c.reports) << c.what;
        // Malformed reports must vanish too: their digits may neither reach the mouse sink nor be
        // typed as characters.
        EXPECT_TRUE(keys.empty()) << c.what << ": a report typed a key";
    }
}

TEST(KeyDecoder, CellsPointIntoTheMouseDriversScreen) {
    // A braille cell holds two sign dots across and four down; the driver's screen is 640 x 200.
    EXPECT_EQ(driverPointForCell(0, 0).x, 2);
    // The values fit a cell of 8 by 8 driver points, with the point 2 in from the left and 4 down.
    // Column 20 gives 20 * 8 + 2 = 162 and row 1 gives 1 * 8 + 4 = 12.
    EXPECT_EQ(driverPointForCell(0, 0).y, 4);
    EXPECT_EQ(driverPointForCell(20, 1).x, 162);
    EXPECT_EQ(driverPointForCell(20, 1).y, 12);
    // Column 200 lies beyond the 80 columns that 640 points hold, so it counts as the last one,
    // 79, and gives 634.
    EXPECT_EQ(driverPointForCell(200, 99).x, 79 * 8 + 2) << "held to the screen";
}

}  // namespace
}  // namespace gm::tty
