// The MESSAGE HELP page. It lists the keys an operator forgets; the effect codes, travel speeds
// and line moves are not on it. The lines of a single code key take the key from the code table,
// so the page and the editor's keyboard map cannot disagree.

#include "data/message_help_text.h"

#include <string>
#include <vector>

#include "data/message_codes.h"

namespace gm::data {

namespace {

struct HelpLineSource {
    std::uint8_t row, column;
    std::uint8_t code;      // 0: `text` is the whole line; else the line is "<KEY>" and `text`
    std::string_view text;  // for that code, its key from the code table
};

// "<Ctrl-F7>" and the blanks before the title: every code line's title starts 18 columns on.
constexpr std::size_t kKeyWidth = 18;

constexpr HelpLineSource kHelpLines[] = {
    {0, 34, 0, "MESSAGE HELP"},
    {3, 21, 0, "-------- TYPE -------- ---- RESULT ----"},
    {4, 25, 0, "<[> <1,34> <]>     Picture Mode"},
    {5, 27, 0, "<ALT> <0-9>      Bold Numbers"},
    {6, 27, 0, "<ALT> <T>        TIME Display"},
    {7, 25, 0, "<ALT> <F> or <C>   TEMPERATURE Display"},
    {8, 26, UNIQUE_TOGGLE, "Unique Toggle"},
    {9, 26, END_OF_MESSAGE, "Truncate Text"},
    {10, 29, 0, "<CR>           End of Panel"},
    {12, 27, 0, "<CTRL> <C>       Back to DOS"},
    {15, 21, 0, "------------ MULTI-LINE ONLY ------------"},
    {17, 26, WIDE_TOGGLE, "Wide Toggle"},
    {18, 26, SLIM_TOGGLE, "Slim Toggle"},
    {19, 26, ERASE_ALL, "Erase All"},
    {20, 24, 0, "<CTRL> <L1-L2-L3>   Line Select"},
    {23, 24, 0, "Press <ESC> to return to message"},
};

struct BuiltLines {
    std::vector<std::string> texts;
    std::vector<HelpLine> lines;
    std::string page;
};

BuiltLines build() {
    BuiltLines b;
    b.texts.reserve(std::size(kHelpLines));
    for (const HelpLineSource& s : kHelpLines) {
        std::string text(s.text);
        if (s.code != 0) {
            std::string key = "<" + std::string(messageCodeKey(s.code)) + ">";
            key.resize(std::max(kKeyWidth, key.size() + 1), ' ');
            text = key + text;
        }
        b.texts.push_back(std::move(text));
    }
    std::uint8_t row = 0;
    for (std::size_t i = 0; i < b.texts.size(); ++i) {
        const HelpLineSource& s = kHelpLines[i];
        b.lines.push_back({s.row, s.column, b.texts[i]});
        for (; row < s.row; ++row) b.page += "\r\n";
        b.page.append(s.column, ' ');
        b.page += b.texts[i];
    }
    return b;
}

const BuiltLines& built() {
    static const BuiltLines lines = build();
    return lines;
}

}  // namespace

std::span<const HelpLine> messageHelpLines() {
    return built().lines;
}

std::string_view messageHelpText() {
    return built().page;
}

}  // namespace gm::data
