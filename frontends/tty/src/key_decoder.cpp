#include "tty/key_decoder.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace gm::tty {

using platform::KeyStroke;

namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::size_t kMaxParams = 16;
// xterm's modifier parameter: 1 plus Shift 1, Alt 2, Ctrl 4, Meta 8.
constexpr int kMaxModifier = 16;
// Bracketed paste: the terminal marks pasted text with CSI 200 ~ and CSI 201 ~.
constexpr int kPasteStart = 200, kPasteEnd = 201;

// Keys of "CSI number ~" by their number.
struct TildeKey {
    int number;
    const char* name;
};
constexpr std::array<TildeKey, 20> kTildeKeys = {{
    {1, "Home"}, {2, "Ins"}, {3, "Del"}, {4, "End"},  {5, "PgUp"}, {6, "PgDn"}, {7, "Home"},
    {8, "End"},  {11, "F1"}, {12, "F2"}, {13, "F3"},  {14, "F4"},  {15, "F5"},  {17, "F6"},
    {18, "F7"},  {19, "F8"}, {20, "F9"}, {21, "F10"}, {23, "F11"}, {24, "F12"},
}};

// Keys named by the final byte of CSI or SS3.
const char* finalKey(char final) {
    switch (final) {
        case 'A': return "Up";
        case 'B': return "Down";
        case 'C': return "Right";
        case 'D': return "Left";
        case 'H': return "Home";
        case 'F': return "End";
        case 'P': return "F1";
        case 'Q': return "F2";
        case 'R': return "F3";
        case 'S': return "F4";
        default: return nullptr;
    }
}

// "1;5" as {1, 5}; an empty field is -1.
std::vector<int> numbers(std::string_view params) {
    std::vector<int> out{-1};
    for (char c : params) {
        if (c == ';') {
            out.push_back(-1);
        } else if (c >= '0' && c <= '9') {
            int& n = out.back();
            n = (n < 0 ? 0 : n) * 10 + (c - '0');
            if (n > 9999) n = 9999;
        }
    }
    return out;
}

// xterm's modifier parameter is 1 plus a bit set: 1 Shift, 2 Alt, 4 Ctrl, 8 Meta (taken as Alt).
std::string prefixes(int modifier) {
    int bits = modifier > 1 ? modifier - 1 : 0;
    std::string p;
    if (bits & 1) p += "Shift-";
    if (bits & 4) p += "Ctrl-";
    if (bits & (2 | 8)) p += "Alt-";
    return p;
}

}  // namespace

void KeyDecoder::emit(KeyStroke key) {
    if (pasting_ && pasteSink_)
        pasteSink_(key);
    else
        sink_(key);
}

void KeyDecoder::emitName(const std::string& name) {
    if (auto k = platform::keyByName(name)) emit(*k);
}

void KeyDecoder::named(const char* name, int modifier) {
    emitName(prefixes(modifier) + name);
}

void KeyDecoder::feed(std::uint8_t byte) {
    afterCr_ = previousCr_;
    previousCr_ = byte == 0x0D;
    if (utf8Left_ > 0) {
        if ((byte & 0xC0) == 0x80) {
            utf8_ = utf8_ << 6 | (byte & 0x3F);
            if (--utf8Left_ == 0) character(utf8_, utf8Alt_);
            return;
        }
        utf8Left_ = 0;  // malformed: drop the character, take this byte afresh
    }
    switch (state_) {
        case State::Ground: ground(byte, false); return;
        case State::Escape:
            state_ = State::Ground;
            if (byte == '[') {
                state_ = State::Csi;
            } else if (byte == 'O') {
                state_ = State::Ss3;
            } else if (byte == kEsc) {
                // Two ESCs: the first was the Esc key, the second starts anew.
                control(kEsc, false);
                state_ = State::Escape;
                return;
            } else {
                ground(byte, true);
                return;
            }
            params_.clear();
            overlong_ = false;
            return;
        case State::Csi:
        case State::Ss3:
            if (byte == '[' && state_ == State::Csi && params_.empty()) {
                state_ = State::CsiBracket;  // Linux console: ESC [ [ A is F1
                return;
            }
            if (byte >= 0x20 && byte <= 0x3F) {
                if (params_.size() < kMaxParams)
                    params_ += static_cast<char>(byte);
                else
                    overlong_ = true;
                return;
            }
            if (byte >= 0x40 && byte <= 0x7E) {
                State was = state_;
                state_ = State::Ground;
                if (overlong_) return;
                if (was == State::Csi)
                    finishCsi(static_cast<char>(byte));
                else
                    finishSs3(static_cast<char>(byte));
                return;
            }
            // A control byte inside a sequence: the sequence is broken off, the byte stands alone.
            state_ = State::Ground;
            ground(byte, false);
            return;
        case State::CsiBracket:
            state_ = State::Ground;
            if (byte >= 'A' && byte <= 'E') {
                static constexpr std::array<const char*, 5> kF = {"F1", "F2", "F3", "F4", "F5"};
                emitName(kF[static_cast<std::size_t>(byte - 'A')]);
            }
            return;
    }
}

void KeyDecoder::timeout() {
    utf8Left_ = 0;
    State was = state_;
    state_ = State::Ground;
    switch (was) {
        case State::Escape: control(kEsc, false); break;
        case State::Csi:
            if (params_.empty()) emitName("Alt-[");
            break;
        case State::Ss3:
            if (params_.empty()) emitName("Alt-O");
            break;
        default: break;
    }
}

void KeyDecoder::ground(std::uint8_t byte, bool alt) {
    if (byte == kEsc && !alt) {
        state_ = State::Escape;
        return;
    }
    if (byte >= 0x80) {
        int more = (byte & 0xE0) == 0xC0   ? 1
                   : (byte & 0xF0) == 0xE0 ? 2
                   : (byte & 0xF8) == 0xF0 ? 3
                                           : 0;
        if (more == 0) return;  // not a lead byte
        utf8_ = byte & (0x3F >> more);
        utf8Left_ = more;
        utf8Alt_ = alt;
        return;
    }
    if (byte < 0x20 || byte == 0x7F) {
        control(byte, alt);
        return;
    }
    character(byte, alt);
}

void KeyDecoder::character(char32_t c, bool alt) {
    if (c == U' ') {
        emitName(alt ? "Alt-Space" : "Space");
        return;
    }
    if (c > 0x20 && c < 0x7F) {
        auto ch = static_cast<char>(c);
        if (alt) {
            emitName(std::string("Alt-") + ch);
        } else if (auto k = platform::keyForCharacter(ch)) {
            emit(*k);
        }
        return;
    }
    // Other characters of code page 437 are typed with scan code 0, as Alt and the keypad type
    // them.
    if (auto code = platform::unicodeToCp437(c); code && *code >= 0x80) emit(KeyStroke{*code, 0});
}

void KeyDecoder::mouseReport(bool pressed) {
    std::vector<int> n = numbers(params_.substr(1));
    if (!mouseSink_ || n.size() != 3 || n[0] < 0 || n[1] < 1 || n[2] < 1) return;
    MouseReport r;
    r.column = n[1] - 1;
    r.row = n[2] - 1;
    r.button = n[0] & 3;
    r.motion = (n[0] & 32) != 0;
    r.wheel = (n[0] & 64) != 0;
    r.pressed = pressed;
    mouseSink_(r);
}

void KeyDecoder::control(std::uint8_t byte, bool alt) {
    // Pasted lines end in CR, LF or both: each end is one Enter.
    if (pasting_ && byte == 0x0A) {
        if (!afterCr_) emitName("Enter");
        return;
    }
    std::string p = alt ? "Alt-" : "";
    switch (byte) {
        case 0x0D: emitName(p + "Enter"); return;
        case 0x09: emitName(p + "Tab"); return;
        case 0x7F:
        case 0x08: emitName(p + "Backspace"); return;
        case kEsc: emitName(p + "Esc"); return;
        case 0x00: emitName(p + "Ctrl-2"); return;  // Ctrl-@
        case 0x1C: emitName(p + "Ctrl-\\"); return;
        case 0x1D: emitName(p + "Ctrl-]"); return;
        case 0x1E: emitName(p + "Ctrl-6"); return;  // Ctrl-^
        case 0x1F: emitName(p + "Ctrl--"); return;  // Ctrl-_
        default: break;
    }
    if (byte >= 0x01 && byte <= 0x1A) emitName(p + "Ctrl-" + static_cast<char>('a' + byte - 1));
}

void KeyDecoder::finishCsi(char final) {
    if (!params_.empty() && params_[0] == '<' && (final == 'M' || final == 'm')) {
        mouseReport(final == 'M');
        return;
    }
    // Other private parameters ('<', '=', '>', '?') belong to terminal reports.
    if (!params_.empty() && params_[0] >= '<' && params_[0] <= '?') return;
    std::vector<int> n = numbers(params_);
    int modifier = n.size() > 1 ? n[1] : 1;
    if (modifier > kMaxModifier) return;  // not a key: a report such as a cursor position
    if (final == '~' && (n[0] == kPasteStart || n[0] == kPasteEnd) && n.size() == 1) {
        pasting_ = n[0] == kPasteStart;
        return;
    }
    if (final == '~') {
        for (const TildeKey& k : kTildeKeys)
            if (k.number == n[0]) named(k.name, modifier);
        return;
    }
    if (final == 'Z') {
        emitName("Shift-Tab");
        return;
    }
    if (const char* name = finalKey(final)) named(name, modifier);
}

void KeyDecoder::finishSs3(char final) {
    if (final == 'M') {
        emitName("Enter");  // the keypad's Enter in application mode
        return;
    }
    // Some terminals put the modifier straight after ESC O: ESC O 5 P.
    std::vector<int> n = numbers(params_);
    int modifier = n.back() > 0 ? n.back() : 1;
    if (modifier > kMaxModifier) return;
    if (const char* name = finalKey(final)) named(name, modifier);
}

}  // namespace gm::tty
