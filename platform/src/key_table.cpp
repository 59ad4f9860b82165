// The BIOS key codes of an enhanced keyboard, by key and modifier, and the key names of scripts.

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/keyboard.h"

namespace gm::platform {
namespace {

// Marks a combination that gives no key. No real code in these tables has this value, and pick
// turns it into an empty result.
constexpr std::uint16_t kNone = 0xFFFF;

// One physical key: the codes it gives alone and with Shift, Ctrl or Alt held.
struct KeyRow {
    // In each code the high byte is the scan code and the low byte the character: Enter alone is
    // 0x1C0D, scan code 1Ch with carriage return 0Dh. Names are matched without regard to case.
    const char* name;
    std::uint16_t plain, shift, ctrl, alt;
};

// Named keys. Cursor keys give the keypad codes (character 00h) with and without Shift.
constexpr std::array<KeyRow, 28> kNamedKeys = {{
    {"F1", 0x3B00, 0x5400, 0x5E00, 0x6800},    {"F2", 0x3C00, 0x5500, 0x5F00, 0x6900},
    {"F3", 0x3D00, 0x5600, 0x6000, 0x6A00},    {"F4", 0x3E00, 0x5700, 0x6100, 0x6B00},
    {"F5", 0x3F00, 0x5800, 0x6200, 0x6C00},    {"F6", 0x4000, 0x5900, 0x6300, 0x6D00},
    {"F7", 0x4100, 0x5A00, 0x6400, 0x6E00},    {"F8", 0x4200, 0x5B00, 0x6500, 0x6F00},
    {"F9", 0x4300, 0x5C00, 0x6600, 0x7000},    {"F10", 0x4400, 0x5D00, 0x6700, 0x7100},
    {"F11", 0x8500, 0x8700, 0x8900, 0x8B00},   {"F12", 0x8600, 0x8800, 0x8A00, 0x8C00},
    {"Enter", 0x1C0D, 0x1C0D, 0x1C0A, 0x1C00}, {"Esc", 0x011B, 0x011B, 0x011B, 0x0100},
    {"Tab", 0x0F09, 0x0F00, 0x9400, 0xA500},   {"Backspace", 0x0E08, 0x0E08, 0x0E7F, 0x0E00},
    {"Space", 0x3920, 0x3920, 0x3920, 0x3920}, {"Up", 0x4800, 0x4800, 0x8D00, 0x9800},
    {"Down", 0x5000, 0x5000, 0x9100, 0xA000},  {"Left", 0x4B00, 0x4B00, 0x7300, 0x9B00},
    {"Right", 0x4D00, 0x4D00, 0x7400, 0x9D00}, {"Home", 0x4700, 0x4700, 0x7700, 0x9700},
    {"End", 0x4F00, 0x4F00, 0x7500, 0x9F00},   {"PgUp", 0x4900, 0x4900, 0x8400, 0x9900},
    {"PgDn", 0x5100, 0x5100, 0x7600, 0xA100},  {"Ins", 0x5200, 0x5200, 0x9200, 0xA200},
    {"Del", 0x5300, 0x5300, 0x9300, 0xA300},   {"Escape", 0x011B, 0x011B, 0x011B, 0x0100},
}};

// Scan codes of the letter keys A-Z.
constexpr std::array<std::uint8_t, 26> kLetterScan = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Keys of the digit row and punctuation: unshifted and shifted characters, scan code, and the
// codes with Ctrl and Alt (kNone where the BIOS gives nothing).
struct CharKey {
    // The plain and shifted codes are not stored, since they follow from scan code and character:
    // "1" gives 0x0231 and "!" gives 0x0221.
    char plain, shifted;
    std::uint8_t scan;
    std::uint16_t ctrl, alt;
};

// No character stands in two rows, so the first match of a search is the only one.
constexpr std::array<CharKey, 21> kCharKeys = {{
    {'1', '!', 0x02, kNone, 0x7800},  {'2', '@', 0x03, 0x0300, 0x7900},
    {'3', '#', 0x04, kNone, 0x7A00},  {'4', '$', 0x05, kNone, 0x7B00},
    {'5', '%', 0x06, kNone, 0x7C00},  {'6', '^', 0x07, 0x071E, 0x7D00},
    {'7', '&', 0x08, kNone, 0x7E00},  {'8', '*', 0x09, kNone, 0x7F00},
    {'9', '(', 0x0A, kNone, 0x8000},  {'0', ')', 0x0B, kNone, 0x8100},
    {'-', '_', 0x0C, 0x0C1F, 0x8200}, {'=', '+', 0x0D, kNone, 0x8300},
    {'[', '{', 0x1A, 0x1A1B, 0x1A00}, {']', '}', 0x1B, 0x1B1D, 0x1B00},
    {';', ':', 0x27, kNone, 0x2700},  {'\'', '"', 0x28, kNone, 0x2800},
    {'`', '~', 0x29, kNone, 0x2900},  {'\\', '|', 0x2B, 0x2B1C, 0x2B00},
    {',', '<', 0x33, kNone, 0x3300},  {'.', '>', 0x34, kNone, 0x3400},
    {'/', '?', 0x35, kNone, 0x3500},
}};

// The sizes must be compared first: std::equal is given no end for b and would read past a shorter
// one.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Chooses one code when several modifiers are held: Alt wins over Ctrl, and Ctrl over Shift. The
// stroke still carries all the modifiers, so Ctrl-Alt-F1 gives 0x6800 with both bits set. Ctrl-1
// has no code and gives nothing.
std::optional<KeyStroke> pick(std::uint16_t plain, std::uint16_t shift, std::uint16_t ctrl,
                              std::uint16_t alt, std::uint8_t mods) {
    std::uint16_t code = (mods & ShiftBits::kAlt)         ? alt
                         : (mods & ShiftBits::kCtrl)      ? ctrl
                         : (mods & ShiftBits::kLeftShift) ? shift
                                                          : plain;
    if (code == kNone) return std::nullopt;
    return KeyStroke{code, mods};
}

}  // namespace

// Finds the stroke that types a character, with left Shift added where the character needs it: "a"
// is 0x1E61 without flags, "A" is 0x1E41 with Shift. Control characters, line ends among them, and
// bytes above 7Eh give nothing; such keys are reached through keyByName.
std::optional<KeyStroke> keyForCharacter(char c) {
    if (c >= 'a' && c <= 'z') {
        std::uint16_t scan = kLetterScan[static_cast<std::size_t>(c - 'a')];
        return KeyStroke{static_cast<std::uint16_t>(scan << 8 | static_cast<std::uint8_t>(c)), 0};
    }
    if (c >= 'A' && c <= 'Z') {
        std::uint16_t scan = kLetterScan[static_cast<std::size_t>(c - 'A')];
        return KeyStroke{static_cast<std::uint16_t>(scan << 8 | static_cast<std::uint8_t>(c)),
                         ShiftBits::kLeftShift};
    }
    // Space has no row in kCharKeys, so it must be answered before the search.
    if (c == ' ') return KeyStroke{0x3920, 0};
    for (const CharKey& k : kCharKeys) {
        if (k.plain == c)
            return KeyStroke{static_cast<std::uint16_t>(k.scan << 8 | static_cast<std::uint8_t>(c)),
                             0};
        if (k.shifted == c)
            return KeyStroke{static_cast<std::uint16_t>(k.scan << 8 | static_cast<std::uint8_t>(c)),
                             ShiftBits::kLeftShift};
    }
    return std::nullopt;
}

// Reads a script's key name: modifier prefixes are stripped in any order, then the rest is looked
// up as a named key, a letter, or a character of kCharKeys. "Ctrl-Alt-Del" leaves "Del" with two
// modifiers and gives 0xA300.
std::optional<KeyStroke> keyByName(std::string_view name) {
    std::uint8_t mods = 0;
    // Prefixes; a trailing "-" alone is the minus key ("Ctrl--").
    for (;;) {
        // The lengths are compared with ">" so that a prefix is taken only when something follows
        // it. "Ctrl--" leaves "-" and gives 0x0C1F, while "Ctrl-" alone stays whole and is later
        // refused as an unknown name.
        if (name.size() > 6 && equalsIgnoringCase(name.substr(0, 6), "Shift-")) {
            mods |= ShiftBits::kLeftShift;
            name.remove_prefix(6);
        } else if (name.size() > 5 && equalsIgnoringCase(name.substr(0, 5), "Ctrl-")) {
            mods |= ShiftBits::kCtrl;
            name.remove_prefix(5);
        } else if (name.size() > 4 && equalsIgnoringCase(name.substr(0, 4), "Alt-")) {
            mods |= ShiftBits::kAlt;
            name.remove_prefix(4);
        } else {
            break;
        }
    }
    if (name.empty()) return std::nullopt;

    // Named keys can go first because none has a one-character name that would hide a letter or
    // digit.
    for (const KeyRow& k : kNamedKeys)
        if (equalsIgnoringCase(name, k.name)) return pick(k.plain, k.shift, k.ctrl, k.alt, mods);

    if (name.size() != 1) return std::nullopt;
    char c = name[0];
    if (std::isalpha(static_cast<unsigned char>(c))) {
        char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::uint16_t scan = kLetterScan[static_cast<std::size_t>(lower - 'a')];
        bool upper = std::isupper(static_cast<unsigned char>(c));
        // With Ctrl or Alt the letter's case does not matter; alone, it is typed as written.
        if (upper && !(mods & (ShiftBits::kCtrl | ShiftBits::kAlt))) mods |= ShiftBits::kLeftShift;
        // Upper and lower case lie 32 apart in ASCII. "Shift-a" and "A" both arrive here with
        // Shift set and give 0x1E41.
        char typed = (mods & ShiftBits::kLeftShift) ? static_cast<char>(lower - 32) : lower;
        // Ctrl turns a letter into its place in the alphabet, 1 to 26, and Alt leaves the
        // character byte 0: Alt-A is 0x1E00.
        return pick(static_cast<std::uint16_t>(scan << 8 | static_cast<std::uint8_t>(lower)),
                    static_cast<std::uint16_t>(scan << 8 | static_cast<std::uint8_t>(typed)),
                    static_cast<std::uint16_t>(scan << 8 | (lower - 'a' + 1)),
                    static_cast<std::uint16_t>(scan << 8), mods);
    }
    for (const CharKey& k : kCharKeys) {
        if (k.plain != c && k.shifted != c) continue;
        // A shifted character implies Shift only when neither Ctrl nor Alt is held: "?" gives
        // 0x353F with Shift, but "Alt-!" equals "Alt-1", 0x7800 without it.
        if (k.shifted == c && !(mods & (ShiftBits::kCtrl | ShiftBits::kAlt)))
            mods |= ShiftBits::kLeftShift;
        return pick(static_cast<std::uint16_t>(k.scan << 8 | static_cast<std::uint8_t>(k.plain)),
                    static_cast<std::uint16_t>(k.scan << 8 | static_cast<std::uint8_t>(k.shifted)),
                    k.ctrl, k.alt, mods);
    }
    return std::nullopt;
}

// While the keyboard is held, keys collect in waiting_ without a limit and are always accepted.
// Otherwise a full queue refuses the key and the caller gets false.
bool Keyboard::push(KeyStroke key) {
    if (held_) {
        waiting_.push_back(key);
        return true;
    }
    if (queue_.size() >= kCapacity) return false;
    queue_.push_back(key);
    return true;
}

void Keyboard::release() {
    // Must be cleared before the loop, or push would put each key back into waiting_ and the loop
    // would never end.
    held_ = false;
    while (!waiting_.empty()) {
        push(waiting_.front());
        waiting_.pop_front();
    }
}

// Sees only queue_, so keys pushed during a hold stay invisible until release. The shift flags are
// left alone.
std::optional<KeyStroke> Keyboard::peek() const {
    if (queue_.empty()) return std::nullopt;
    return queue_.front();
}

// The queue must not be empty; peek tells whether it is.
KeyStroke Keyboard::pop() {
    KeyStroke k = queue_.front();
    queue_.pop_front();
    // Unless live_ is set, the shift state follows the key being taken, so it changes when the key
    // is read and not when it was pushed.
    if (!live_) shiftFlags_ = k.shiftFlags;
    return k;
}

}  // namespace gm::platform
