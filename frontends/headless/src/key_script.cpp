/*
 * Turns the script text into a list of tokens in one pass from left to right, or stops at the
 * first bad token with an error giving its position. Quoted strings and until= texts are read by
 * readQuoted, because they may contain blanks; anything else is cut at the next blank. The cut
 * word is tried as wait, shot, mouse and click, and last as a key name, with small helpers
 * checking the values. The index i is shared with readQuoted, which leaves it just behind the
 * closing quote.
 */
#include "headless/key_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

namespace gm::headless {

namespace {

bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Bad input as an error message quotes it: at most its first 40 characters (then "..."), a byte
// that is no printable ASCII as \xNN, so that a binary file read as a script stays readable.
constexpr std::size_t kMostQuoted = 40;

std::string shownToken(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    // Taking the bytes as unsigned keeps the table index in range: 0xE9 gives kHex[14] and
    // kHex[9], so \xE9, where a negative char would index before the table.
    for (unsigned char c : text.substr(0, kMostQuoted)) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    if (text.size() > kMostQuoted) out += "...";
    return out + "'";
}

bool validShotName(std::string_view name) {
    // The name becomes part of a file name in the dump directory, so path separators are refused
    // and so is a leading dot: "menu.1" passes, "../x" does not.
    if (name.empty() || name.size() > 64 || name[0] == '.') return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-' && c != '.')
            return false;
    return true;
}

// The double-quoted string starting at script[i] (at its opening quote), with \" and \\;
// moves i past the closing quote.
std::variant<std::string, ScriptError> readQuoted(std::string_view script, std::size_t& i,
                                                  const std::string& where) {
    std::string text;
    // Steps over the opening quote without looking at it, so the caller must have checked that it
    // is there.
    ++i;
    while (i < script.size()) {
        char c = script[i++];
        if (c == '"') return text;
        if (c == '\\') {
            // A backslash as the very last character leaves the loop and is reported as a missing
            // closing quote.
            if (i >= script.size()) break;
            c = script[i++];
            // An escaped quote goes on to the append below; the test that ends the string has
            // already been passed for this round.
            if (c != '"' && c != '\\')
                return ScriptError{where + ": unknown escape " + shownToken(std::string{'\\', c}) +
                                   " in string"};
        }
        text += c;
    }
    return ScriptError{where + ": string without closing quote"};
}

constexpr std::string_view kUntil = "until=";

// "X,Y" with X 0-639 and Y 0-199.
std::optional<MouseToken> mousePosition(std::string_view text) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return std::nullopt;
    MouseToken t;
    const auto number = [](std::string_view digits, int& into, int most) {
        const char* end = digits.data() + digits.size();
        // The whole text has to be consumed: "12a" stops at the a and is refused, and so is
        // "1,2,3", whose second part is "2,3". A number too large for int sets ec, and "-1" parses
        // but fails the range test.
        auto [at, ec] = std::from_chars(digits.data(), end, into);
        return !digits.empty() && ec == std::errc{} && at == end && into >= 0 && into <= most;
    };
    if (!number(text.substr(0, comma), t.x, 639) || !number(text.substr(comma + 1), t.y, 199))
        return std::nullopt;
    return t;
}

std::optional<ClickToken> clickButtons(std::string_view text) {
    if (text == "left") return ClickToken{1};
    if (text == "right") return ClickToken{2};
    if (text == "both") return ClickToken{3};
    return std::nullopt;
}

}  // namespace

std::variant<std::vector<ScriptToken>, ScriptError> parseKeyScript(std::string_view script) {
    std::vector<ScriptToken> out;
    std::size_t i = 0;
    int number = 0;
    while (i < script.size()) {
        if (blank(script[i])) {
            ++i;
            continue;
        }
        ++number;
        std::string where = "token " + std::to_string(number);
        // Tested before the word is cut at a blank, since until="MAIN MENU" would otherwise be
        // split in two.
        if (script.substr(i, kUntil.size()) == kUntil) {
            i += kUntil.size();
            if (i >= script.size() || script[i] != '"')
                return ScriptError{where +
                                   ": until needs a double-quoted text, as until=\"READY\""};
            auto text = readQuoted(script, i, where);
            if (auto* e = std::get_if<ScriptError>(&text)) return *e;
            // An empty text would be found in any row, so the wait would end at once without
            // having checked anything.
            if (std::get<std::string>(text).empty())
                return ScriptError{where + ": until needs some text to wait for"};
            if (i < script.size() && !blank(script[i]))
                return ScriptError{where + ": a blank must follow until=\"...\""};
            out.push_back(UntilToken{std::get<std::string>(text)});
            continue;
        }
        if (script[i] == '"') {
            auto quoted = readQuoted(script, i, where);
            if (auto* e = std::get_if<ScriptError>(&quoted)) return *e;
            const std::string& text = std::get<std::string>(quoted);
            for (char c : text) {
                auto key = platform::keyForCharacter(c);
                if (!key)
                    return ScriptError{where + ": cannot type character " +
                                       shownToken(std::string(1, c))};
                out.push_back(KeyToken{*key});
            }
            // No blank is needed after a plain string: "AB"Enter gives the keys A, B and Enter,
            // with Enter counted as token 2. An empty string adds no key but is counted too.
            continue;
        }
        std::size_t start = i;
        while (i < script.size() && !blank(script[i])) ++i;
        std::string_view tok = script.substr(start, i - start);
        // A bare wait= or shot= fails the size test and is looked up as a key name instead.
        if (tok.size() > 5 && tok.substr(0, 5) == "wait=") {
            // strtod needs a terminating zero, which a view into the script does not have, hence
            // the copy.
            std::string num(tok.substr(5));
            char* end = nullptr;
            double seconds = std::strtod(num.c_str(), &end);
            // "2.5s" leaves end short of the last character and is refused. The isfinite test is
            // needed for "nan", which strtod accepts and which would pass both comparisons.
            if (end != num.c_str() + num.size() || !std::isfinite(seconds) || seconds < 0 ||
                seconds > 1e7)
                return ScriptError{where + ": wait needs a number of seconds, not " +
                                   shownToken(num)};
            // 2.5 becomes 2500000000 ns. The limit of 1e7 seconds gives at most 1e16 ns, which
            // fits in 64 bits.
            out.push_back(
                WaitToken{platform::Nanos{static_cast<std::int64_t>(std::llround(seconds * 1e9))}});
        } else if (tok.size() > 5 && tok.substr(0, 5) == "shot=") {
            std::string_view name = tok.substr(5);
            if (!validShotName(name))
                return ScriptError{where + ": shot name " + shownToken(name) +
                                   " must be letters, digits, '_', '-' or '.'"};
            out.push_back(ShotToken{std::string(name)});
        } else if (tok.substr(0, 6) == "mouse=") {
            // An empty value arrives here as well and gets this message, because the prefix test
            // for mouse= and click= has no size condition.
            auto at = mousePosition(tok.substr(6));
            if (!at)
                return ScriptError{where + ": mouse needs X,Y within 0-639 and 0-199, not " +
                                   shownToken(tok.substr(6))};
            out.push_back(*at);
        } else if (tok.substr(0, 6) == "click=") {
            auto buttons = clickButtons(tok.substr(6));
            if (!buttons)
                return ScriptError{where + ": click needs left, right or both, not " +
                                   shownToken(tok.substr(6))};
            out.push_back(*buttons);
        } else if (auto key = platform::keyByName(tok)) {
            out.push_back(KeyToken{*key});
        } else {
            return ScriptError{where + ": unknown key " + shownToken(tok)};
        }
    }
    return out;
}

}  // namespace gm::headless
