#include "sdl/sdl_keys.h"

#include <SDL_keyboard.h>

#include <array>
#include <string>

#include "platform/cp437.h"

namespace gm::sdl {

using platform::KeyStroke;
namespace ShiftBits = platform::ShiftBits;

namespace {

// BIOS shift-flag bits for the locks, beside platform::ShiftBits.
constexpr std::uint8_t kNumLock = platform::ShiftBits::kNumLock;
constexpr std::uint8_t kCapsLock = platform::ShiftBits::kCapsLock;

struct NamedKey {
    SDL_Keycode key;
    const char* name;
};

// Keys that type no character, by the names of platform::keyByName.
constexpr std::array<NamedKey, 28> kNamedKeys = {{
    {SDLK_F1, "F1"},
    {SDLK_F2, "F2"},
    {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},
    {SDLK_F5, "F5"},
    {SDLK_F6, "F6"},
    {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},
    {SDLK_F9, "F9"},
    {SDLK_F10, "F10"},
    {SDLK_F11, "F11"},
    {SDLK_F12, "F12"},
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"},
    {SDLK_ESCAPE, "Esc"},
    {SDLK_TAB, "Tab"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PgUp"},
    {SDLK_PAGEDOWN, "PgDn"},
    {SDLK_INSERT, "Ins"},
    {SDLK_DELETE, "Del"},
    {SDLK_SPACE, "Space"},
}};

// The keypad with Num Lock off is the cursor block.
constexpr std::array<NamedKey, 10> kKeypadCursor = {{
    {SDLK_KP_0, "Ins"},
    {SDLK_KP_1, "End"},
    {SDLK_KP_2, "Down"},
    {SDLK_KP_3, "PgDn"},
    {SDLK_KP_4, "Left"},
    {SDLK_KP_6, "Right"},
    {SDLK_KP_7, "Home"},
    {SDLK_KP_8, "Up"},
    {SDLK_KP_9, "PgUp"},
    {SDLK_KP_PERIOD, "Del"},
}};

std::string prefixes(std::uint16_t mod) {
    std::string p;
    if (mod & KMOD_SHIFT) p += "Shift-";
    if (mod & KMOD_CTRL) p += "Ctrl-";
    if (mod & KMOD_ALT) p += "Alt-";
    return p;
}

KeyPress byName(std::string_view name, std::uint16_t mod) {
    auto stroke = platform::keyByName(prefixes(mod) + std::string(name));
    if (!stroke) return KeyPress{};
    stroke->shiftFlags = shiftFlagsFor(mod);
    return KeyPress{KeyPress::Kind::Stroke, *stroke};
}

// Decodes one UTF-8 character at `at`, advancing it; U+FFFD for a malformed one.
char32_t nextCodePoint(std::string_view text, std::size_t& at) {
    auto b = static_cast<unsigned char>(text[at++]);
    int more = b < 0x80             ? 0
               : (b & 0xE0) == 0xC0 ? 1
               : (b & 0xF0) == 0xE0 ? 2
               : (b & 0xF8) == 0xF0 ? 3
                                    : -1;
    if (more < 0) return U'\uFFFD';
    char32_t c = more == 0 ? b : b & (0x3F >> more);
    for (int i = 0; i < more; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            return U'\uFFFD';
        c = c << 6 | (static_cast<unsigned char>(text[at++]) & 0x3F);
    }
    return c;
}

}  // namespace

std::uint8_t shiftFlagsFor(std::uint16_t mod) {
    std::uint8_t f = 0;
    if (mod & KMOD_RSHIFT) f |= ShiftBits::kRightShift;
    if (mod & KMOD_LSHIFT) f |= ShiftBits::kLeftShift;
    if (mod & KMOD_CTRL) f |= ShiftBits::kCtrl;
    if (mod & KMOD_ALT) f |= ShiftBits::kAlt;
    if (mod & KMOD_NUM) f |= kNumLock;
    if (mod & KMOD_CAPS) f |= kCapsLock;
    return f;
}

KeyPress translateKeyPress(SDL_Keycode key, std::uint16_t mod) {
    for (const NamedKey& k : kNamedKeys)
        if (k.key == key) {
            // Space types a character unless Ctrl or Alt is held.
            if (key == SDLK_SPACE && !(mod & (KMOD_CTRL | KMOD_ALT)))
                return KeyPress{KeyPress::Kind::Text, {}};
            return byName(k.name, mod);
        }
    if (!(mod & KMOD_NUM)) {
        for (const NamedKey& k : kKeypadCursor)
            if (k.key == key) return byName(k.name, mod);
    }
    bool commanded = mod & (KMOD_CTRL | KMOD_ALT);
    if (key >= 0x21 && key <= 0x7E) {
        if (!commanded) return KeyPress{KeyPress::Kind::Text, {}};
        // SDL names a character key by what it types unshifted: Ctrl-a, Alt-1, Alt--.
        return byName(std::string(1, static_cast<char>(key)), mod);
    }
    if (key >= SDLK_KP_DIVIDE && key <= SDLK_KP_PERIOD) return KeyPress{KeyPress::Kind::Text, {}};
    // Other keys that type something (letters of other layouts) come as text; modifiers, media
    // keys and the like have no BIOS code.
    if (!commanded && !(key & SDLK_SCANCODE_MASK)) return KeyPress{KeyPress::Kind::Text, {}};
    return KeyPress{};
}

std::vector<KeyStroke> strokesForText(std::string_view text, std::uint8_t shiftFlags) {
    std::vector<KeyStroke> out;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = nextCodePoint(text, at);
        if (c >= 0x20 && c < 0x7F) {
            if (auto k = platform::keyForCharacter(static_cast<char>(c))) {
                out.push_back(KeyStroke{k->code, shiftFlags});
            }
        } else if (auto ch = platform::unicodeToCp437(c); ch && *ch >= 0x80) {
            out.push_back(KeyStroke{*ch, shiftFlags});
        }
    }
    return out;
}

}  // namespace gm::sdl
