// Reading the message markup: characters, "{{", "{name}" of the code table, the picture forms and
// "{xNN}", with comment lines and line breaks left out.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

#include "data/message_codes.h"
#include "message/markup.h"

namespace gm::message {

namespace {

constexpr int kPictures = 100;  // built-in pictures 1-100, user graphics 1-100 (stored + 100)
constexpr int kUserGraphicBase = 100;

struct Name {
    std::string words;  // the name with single blanks between its words
    std::string first;  // its first word
    std::string rest;   // after the first word
};

// Only blanks separate words, and runs of them collapse: "  travel   1 " gives words "travel 1",
// first "travel" and rest "1". Input that is empty or all blanks leaves the three strings empty.
Name splitName(std::string_view inside) {
    Name n;
    std::size_t i = 0;
    while (i < inside.size()) {
        while (i < inside.size() && inside[i] == ' ') ++i;
        std::size_t start = i;
        while (i < inside.size() && inside[i] != ' ') ++i;
        if (i == start) break;
        if (!n.words.empty()) n.words += ' ';
        n.words += inside.substr(start, i - start);
    }
    const std::size_t blank = n.words.find(' ');
    n.first = n.words.substr(0, blank);
    if (blank != std::string::npos) n.rest = n.words.substr(blank + 1);
    return n;
}

// Takes the whole of s or nothing, so "12a" is refused. "007" gives 7, and "-1" gives -1, which
// the caller's range check has to turn away.
std::optional<int> decimal(std::string_view s) {
    if (s.empty() || s.size() > 3) return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return value;
}

// The x must be lower case, the two digits may be in either case, and one digit or three are
// refused.
std::optional<std::uint8_t> hexByte(std::string_view s) {
    if (s.size() != 3 || s[0] != 'x') return std::nullopt;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(s.data() + 1, s.data() + 3, value, 16);
    if (ec != std::errc{} || end != s.data() + 3) return std::nullopt;
    return static_cast<std::uint8_t>(value);
}

// Counts the insertions, deletions and replacements that turn a into b, keeping a single row of
// the usual table. diagonal saves the previous row's value at j - 1, which row[j - 1] no longer
// holds once it is overwritten.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The codes written "{first N}": "{travel 1} to {travel 4}".
std::string familyRange(std::string_view first) {
    std::string lowest, highest;
    for (const data::MessageCode& c : data::MESSAGE_CODES) {
        std::string_view m = c.markup;
        // The blank must follow directly, so "trav" does not match "travel 1".
        if (m.size() <= first.size() || !m.starts_with(first) || m[first.size()] != ' ') continue;
        // Lowest and highest are the first and last match in table order; nothing is sorted here.
        if (lowest.empty()) lowest = m;
        highest = m;
    }
    if (lowest.empty()) return {};
    return "{" + lowest + "} to {" + highest + "}";
}

// Tries the hints from the most certain to the vaguest and returns the first that applies: a
// numbered family ({travel 9} is answered with its range), wrong case, names that continue the
// word with a hyphen, then the nearest spelling.
std::string unknownName(const Name& n, std::string_view written) {
    std::string lower(n.words);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string reason = "unknown name {" + std::string(written) + "}";
    if (std::string range = familyRange(n.first); !range.empty())
        return reason + ": the names are " + range;
    if (lower != n.words && data::messageCodeOfMarkup(lower))
        return reason + ": names are lower case, {" + lower + "}";
    std::string family;
    for (const data::MessageCode& c : data::MESSAGE_CODES)
        if (c.markup.starts_with(lower + "-"))
            family += (family.empty() ? "{" : ", {") + std::string(c.markup) + "}";
    if (!family.empty()) return reason + "; did you mean " + family + "?";
    std::string_view best;
    // Starting at 3 admits only names at most two edits away; on a tie the earlier table entry
    // wins.
    std::size_t bestDistance = 3;
    for (const data::MessageCode& c : data::MESSAGE_CODES) {
        const std::size_t d = editDistance(lower, c.markup);
        if (d < bestDistance) {
            bestDistance = d;
            best = c.markup;
        }
    }
    if (!best.empty()) return reason + "; did you mean {" + std::string(best) + "}?";
    return reason + " (the README lists every name)";
}

struct Element {
    std::vector<std::uint8_t> bytes;
    std::string fault;  // non-empty: not an element
};

// Yields the reference as the characters "[N]", not as one code, so a single name in the text can
// become up to five bytes.
Element picture(const Name& n, std::string_view written) {
    const bool graphic = n.first == "graphic";
    std::optional<int> number = decimal(n.rest);
    if (!number || *number < 1 || *number > kPictures) {
        if (graphic)
            return {{},
                    "{" + std::string(written) + "}: user graphics are {graphic 1} to {graphic " +
                        std::to_string(kPictures) + "}"};
        return {{},
                "{" + std::string(written) + "}: the built-in pictures are {picture 1} to " +
                    "{picture " + std::to_string(kPictures) + "} (a user graphic is {graphic N})"};
    }
    // The range was checked on the number as written, so the base is added only now: {picture 7}
    // becomes "[7]" and {graphic 7} becomes "[107]".
    const std::string reference =
        "[" + std::to_string(*number + (graphic ? kUserGraphicBase : 0)) + "]";
    return {std::vector<std::uint8_t>(reference.begin(), reference.end()), {}};
}

// What "{inside}" stands for.
Element element(std::string_view inside) {
    const Name n = splitName(inside);
    // The code table is asked first, so a name in it wins over the special forms below.
    if (const data::MessageCode* c = data::messageCodeOfMarkup(n.words)) return {{c->code}, {}};
    if (n.words == "space") return {{' '}, {}};
    if (n.first == "picture" || n.first == "graphic") return picture(n, inside);
    if (std::optional<std::uint8_t> b = hexByte(n.words)) return {{*b}, {}};
    if (n.words.empty()) return {{}, "{} names nothing: \"{{\" is the character {"};
    // hexByte has already refused the word, so this catches near misses such as {xG1}. {x1} is too
    // short for it and is reported as an unknown name.
    if (n.first.size() == 3 && n.first[0] == 'x')
        return {{},
                "{" + std::string(inside) + "}: a byte is {x} and two hex digits, {x00} to {xFF}"};
    return {{}, unknownName(n, inside)};
}

std::string characterReason(unsigned char c) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02Xh", c);
    if (c == '\t') return "a tab is not a character of a message (the shutter is {shutter})";
    if (c == '\r') return "a carriage return is not a line break here (a panel ends with {panel})";
    if (c >= 0x80)
        return std::string("byte ") + hex +
               " is not a printable character: write codes as {name} (ñ is {n-tilde})";
    return std::string("control character ") + hex + " is not a printable character";
}

// Reads the text in one pass, one element per step, and stops at the first fault. out_.bytes and
// out_.places grow together, so places[k] tells where byte k was written; the bytes of one name
// share the place of its opening brace.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    MarkupRead read() {
        // A text saved by an editor that marks UTF-8 starts with a byte order mark: layout.
        if (text_.starts_with("\xEF\xBB\xBF")) i_ = lineStart_ = 3;
        while (i_ < text_.size() && !out_.fault) step();
        out_.end = here();
        // Moves the result out, so a Reader serves for one call of read.
        return std::move(out_);
    }

  private:
    // Columns count bytes, from 1. After a byte order mark i_ and lineStart_ are both 3, so the
    // first character is still in column 1.
    TextPlace here() const { return {line_, static_cast<int>(i_ - lineStart_) + 1}; }

    void fail(TextPlace at, std::string reason) { out_.fault = MarkupFault{at, std::move(reason)}; }

    void emit(std::span<const std::uint8_t> bytes, TextPlace at) {
        for (std::uint8_t b : bytes) {
            // Tested before the byte itself, so a second {end} is a fault too. Comments and line
            // breaks after {end} emit nothing and are accepted.
            if (ended_) {
                fail(at, "nothing may follow {end}: the message ends there");
                return;
            }
            // The test is on the byte, so the end code counts however it was written. It is not
            // stored in out_.bytes.
            if (b == data::END_OF_MESSAGE) {
                ended_ = true;
                continue;
            }
            out_.bytes.push_back(b);
            out_.places.push_back(at);
        }
    }

    void newLine() {
        ++line_;
        // Expects i_ on the line feed and steps past it; the CR LF case in step moves there first.
        lineStart_ = ++i_;
    }

    void step() {
        const char c = text_[i_];
        // A comment needs its # in the first column; elsewhere # is an ordinary character, and
        // {x23} writes one at a line start. i_ is left on the line feed so that the next step
        // counts the line.
        if (i_ == lineStart_ && c == '#') {
            const std::size_t end = text_.find('\n', i_);
            i_ = end == std::string_view::npos ? text_.size() : end;
            return;
        }
        if (c == '\n') return newLine();
        if (c == '\r' && i_ + 1 < text_.size() && text_[i_ + 1] == '\n') {
            ++i_;
            return newLine();
        }
        const TextPlace at = here();
        if (c == '{') return brace(at);
        const auto u = static_cast<unsigned char>(c);
        // A lone } passes here as an ordinary character.
        if (u < 0x20 || u > 0x7E) return fail(at, characterReason(u));
        const std::uint8_t b = u;
        emit(std::span(&b, 1), at);
        ++i_;
    }

    void brace(TextPlace at) {
        if (i_ + 1 < text_.size() && text_[i_ + 1] == '{') {
            const std::uint8_t b = '{';
            emit(std::span(&b, 1), at);
            i_ += 2;
            return;
        }
        // The search stops at a line feed as well, so a forgotten } is reported at its own brace
        // and does not swallow the following lines.
        const std::size_t close = text_.find_first_of("}\n", i_ + 1);
        if (close == std::string_view::npos || text_[close] != '}')
            return fail(at,
                        "unclosed {: a name ends with } on the same line (\"{{\" is the "
                        "character {)");
        std::string_view inside = text_.substr(i_ + 1, close - i_ - 1);
        // In "{a{b}" the first } belongs to the second brace, so the fault is put on the first.
        if (inside.find('{') != std::string_view::npos)
            return fail(at, "unclosed {: a name ends with } before the next {");
        Element e = element(inside);
        if (!e.fault.empty()) return fail(at, std::move(e.fault));
        emit(e.bytes, at);
        i_ = close + 1;
    }

    std::string_view text_;
    std::size_t i_ = 0, lineStart_ = 0;
    int line_ = 1;
    bool ended_ = false;
    MarkupRead out_;
};

}  // namespace

MarkupRead readMarkup(std::string_view text) {
    return Reader(text).read();
}

}  // namespace gm::message
