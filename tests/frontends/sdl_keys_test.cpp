// Host keys of the window as BIOS codes.

#include "sdl/sdl_keys.h"

#include <gtest/gtest.h>

namespace gm::sdl {
namespace {

using Kind = KeyPress::Kind;
namespace ShiftBits = platform::ShiftBits;

// Checks how SDL keys, modifiers and text become BIOS codes, with no window open.
// translateKeyPress sorts a key down into a stroke with a code, text still to come, or nothing,
// and strokesForText covers the text half, so that a typed character is entered once.
// shiftFlagsFor turns SDL's modifier bits into the flags a stroke carries.
TEST(TranslateKeyPress, KeysByName) {
    struct Case {
        const char* name;
        SDL_Keycode key;
        std::uint16_t mod;
        Kind kind;
        // Compared only for Kind::Stroke; the other rows put 0 here.
        std::uint16_t code;
    };
    // Ctrl with a letter keeps the low five bits of the character: 'a' is 0x61, so the code is
    // 1E01, with or without Shift. The keypad digits depend on Num Lock: without it 8 is the Up
    // key, with it the key is left to the text event. Character keys without Ctrl or Alt are Text,
    // including 0xE9, a key of another layout.
    const Case cases[] = {
        {"F1", SDLK_F1, 0, Kind::Stroke, 0x3B00},
        {"F10", SDLK_F10, 0, Kind::Stroke, 0x4400},
        {"F11", SDLK_F11, 0, Kind::Stroke, 0x8500},
        {"F12", SDLK_F12, 0, Kind::Stroke, 0x8600},
        {"Shift-F12", SDLK_F12, KMOD_LSHIFT, Kind::Stroke, 0x8800},
        {"right Shift-F1", SDLK_F1, KMOD_RSHIFT, Kind::Stroke, 0x5400},
        {"Ctrl-F8", SDLK_F8, KMOD_LCTRL, Kind::Stroke, 0x6500},
        {"Alt-F9", SDLK_F9, KMOD_LALT, Kind::Stroke, 0x7000},
        {"Ctrl-Shift-F8: Ctrl wins", SDLK_F8, KMOD_LCTRL | KMOD_LSHIFT, Kind::Stroke, 0x6500},
        {"Enter", SDLK_RETURN, 0, Kind::Stroke, 0x1C0D},
        {"keypad Enter", SDLK_KP_ENTER, 0, Kind::Stroke, 0x1C0D},
        {"Esc", SDLK_ESCAPE, 0, Kind::Stroke, 0x011B},
        {"Tab", SDLK_TAB, 0, Kind::Stroke, 0x0F09},
        {"Shift-Tab", SDLK_TAB, KMOD_LSHIFT, Kind::Stroke, 0x0F00},
        {"Backspace", SDLK_BACKSPACE, 0, Kind::Stroke, 0x0E08},
        {"Up", SDLK_UP, 0, Kind::Stroke, 0x4800},
        {"Ctrl-Left", SDLK_LEFT, KMOD_RCTRL, Kind::Stroke, 0x7300},
        {"Alt-PgUp", SDLK_PAGEUP, KMOD_LALT, Kind::Stroke, 0x9900},
        {"Ctrl-PgDn", SDLK_PAGEDOWN, KMOD_LCTRL, Kind::Stroke, 0x7600},
        {"Home", SDLK_HOME, 0, Kind::Stroke, 0x4700},
        {"Del", SDLK_DELETE, 0, Kind::Stroke, 0x5300},
        {"keypad 8, Num Lock off", SDLK_KP_8, 0, Kind::Stroke, 0x4800},
        {"keypad period, Num Lock off", SDLK_KP_PERIOD, 0, Kind::Stroke, 0x5300},
        {"keypad 8, Num Lock on", SDLK_KP_8, KMOD_NUM, Kind::Text, 0},
        {"Ctrl-a", SDLK_a, KMOD_LCTRL, Kind::Stroke, 0x1E01},
        {"Ctrl-Shift-a", SDLK_a, KMOD_LCTRL | KMOD_LSHIFT, Kind::Stroke, 0x1E01},
        {"Ctrl-c", SDLK_c, KMOD_LCTRL, Kind::Stroke, 0x2E03},
        {"Alt-x", SDLK_x, KMOD_LALT, Kind::Stroke, 0x2D00},
        {"Alt-1", SDLK_1, KMOD_LALT, Kind::Stroke, 0x7800},
        {"Alt-0", SDLK_0, KMOD_RALT, Kind::Stroke, 0x8100},
        {"Alt--", SDLK_MINUS, KMOD_LALT, Kind::Stroke, 0x8200},
        {"Ctrl-2", SDLK_2, KMOD_LCTRL, Kind::Stroke, 0x0300},
        {"Ctrl-Space", SDLK_SPACE, KMOD_LCTRL, Kind::Stroke, 0x3920},
        {"Ctrl-1 has no code", SDLK_1, KMOD_LCTRL, Kind::None, 0},
        {"a types text", SDLK_a, 0, Kind::Text, 0},
        {"Shift-a types text", SDLK_a, KMOD_LSHIFT, Kind::Text, 0},
        {"Space types text", SDLK_SPACE, 0, Kind::Text, 0},
        {"a letter of another layout", 0xE9, 0, Kind::Text, 0},
        {"Shift alone", SDLK_LSHIFT, KMOD_LSHIFT, Kind::None, 0},
        {"Caps Lock", SDLK_CAPSLOCK, 0, Kind::None, 0},
    };
    for (const Case& c : cases) {
        KeyPress p = translateKeyPress(c.key, c.mod);
        EXPECT_EQ(p.kind, c.kind) << c.name;
        // The stroke is examined only when one is expected, as the other kinds promise no code.
        if (c.kind == Kind::Stroke) {
            EXPECT_EQ(p.stroke.code, c.code) << c.name;
            EXPECT_EQ(p.stroke.shiftFlags, shiftFlagsFor(c.mod)) << c.name;
        }
    }
}

// Left and right Shift have separate bits, while both Ctrl keys share one. Modifiers held together
// are combined with OR, and the Num Lock and Caps Lock states use bits of their own in the same
// byte.
TEST(ShiftFlagsFor, EachModifierItsBit) {
    EXPECT_EQ(shiftFlagsFor(0), 0);
    EXPECT_EQ(shiftFlagsFor(KMOD_LSHIFT), ShiftBits::kLeftShift);
    EXPECT_EQ(shiftFlagsFor(KMOD_RSHIFT), ShiftBits::kRightShift);
    EXPECT_EQ(shiftFlagsFor(KMOD_LCTRL), ShiftBits::kCtrl);
    EXPECT_EQ(shiftFlagsFor(KMOD_RCTRL), ShiftBits::kCtrl);
    EXPECT_EQ(shiftFlagsFor(KMOD_LALT | KMOD_RSHIFT), ShiftBits::kAlt | ShiftBits::kRightShift);
    EXPECT_EQ(shiftFlagsFor(KMOD_NUM), 0x20);
    EXPECT_EQ(shiftFlagsFor(KMOD_CAPS), 0x40);
}

TEST(StrokesForText, CharactersOfTheCodePage) {
    // Passes 0 as flags, since these checks look only at the codes; the last one below covers the
    // flags.
    auto codes = [](std::string_view text) {
        std::vector<std::uint16_t> out;
        for (const platform::KeyStroke& k : strokesForText(text, 0)) out.push_back(k.code);
        return out;
    };
    EXPECT_EQ(codes("a"), (std::vector<std::uint16_t>{0x1E61}));
    EXPECT_EQ(codes("A!"), (std::vector<std::uint16_t>{0x1E41, 0x0221}));
    EXPECT_EQ(codes(" "), (std::vector<std::uint16_t>{0x3920}));
    EXPECT_EQ(codes("\xC3\xA9"), (std::vector<std::uint16_t>{0x0082}));  // é
    // The euro sign has no code and is left out, while its neighbours still arrive. The literal is
    // split because 'b' is a hex digit and would join the escape before it.
    EXPECT_EQ(codes("a\xE2\x82\xAC"
                    "b"),
              (std::vector<std::uint16_t>{0x1E61, 0x3062}));                 // no euro
    EXPECT_EQ(codes("\xE2\x96\x88"), (std::vector<std::uint16_t>{0x00DB}));  // █
    // 0xFF can't occur in UTF-8, so it gives no stroke at all.
    EXPECT_EQ(codes("\xFF"), (std::vector<std::uint16_t>{}));
    // The flags come from the caller and are passed on to the stroke; the text itself says nothing
    // about Alt.
    EXPECT_EQ(strokesForText("q", ShiftBits::kAlt)[0].shiftFlags, ShiftBits::kAlt);
}

}  // namespace
}  // namespace gm::sdl
