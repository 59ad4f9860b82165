// The MESSAGE HELP page. It lists the keys an operator forgets; the effect codes, travel speeds
// and line moves are not on it.

#include "data/message_help_text.h"

#include <string>

namespace gm::data {

namespace {

// Keeps the help page as positioned lines and derives the console text from them, so the span and
// messageHelpText cannot disagree. The rows must ascend, since joinLines only moves downwards.
constexpr HelpLine kHelpLines[] = {
    {0, 34, "MESSAGE HELP"},
    {3, 21, "-------- TYPE -------- ---- RESULT ----"},
    {4, 25, "<[> <1,34> <]>     Picture Mode"},
    {5, 27, "<ALT> <0-9>      Bold Numbers"},
    {6, 27, "<ALT> <T>        TIME Display"},
    {7, 25, "<ALT> <F> or <C>   TEMPERATURE Display"},
    {8, 26, "<Ctrl-F7>         Unique Toggle"},
    {9, 26, "<Ctrl-F10>        Truncate Text"},
    {10, 29, "<CR>           End of Panel"},
    {12, 27, "<CTRL> <C>       Back to DOS"},
    {15, 21, "------------ MULTI-LINE ONLY ------------"},
    {17, 26, "<Ctrl-F9>         Wide Toggle"},
    {18, 26, "<Alt-F9>          Slim Toggle"},
    {19, 26, "<Ctrl-F6>         Erase All"},
    {20, 24, "<CTRL> <L1-L2-L3>   Line Select"},
    {23, 24, "Press <ESC> to return to message"},
};

std::string joinLines() {
    std::string text;
    std::uint8_t row = 0;
    for (const HelpLine& line : kHelpLines) {
        // From row 0 to the line at row 3 this adds three line breaks; the last leaves the cursor
        // at column 0, where the blanks start counting.
        for (; row < line.row; ++row) text += "\r\n";
        text.append(line.column, ' ');
        text += line.text;
    }
    return text;
}

}  // namespace

const std::span<const HelpLine> MESSAGE_HELP_LINES{kHelpLines};

std::string_view messageHelpText() {
    // Joined on the first call and then kept, so the returned view stays valid afterwards.
    static const std::string text = joinLines();
    return text;
}

}  // namespace gm::data
