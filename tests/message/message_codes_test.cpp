// The table of named codes covers every value a record may hold besides characters.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "data/code_marks.h"
#include "data/message_codes.h"
#include "data/message_help_text.h"

namespace gm::data {
namespace {

TEST(MessageCodes, EveryStoredControlCodeHasOneName) {
    std::set<int> named;
    std::set<std::string> names;
    for (const MessageCode& c : MESSAGE_CODES) {
        EXPECT_TRUE(named.insert(c.code).second) << "code twice: " << int(c.code);
        EXPECT_TRUE(names.insert(std::string(c.name)).second) << "name twice: " << c.name;
        EXPECT_FALSE(c.key.empty()) << c.name;
    }
    std::set<int> want{0x0D};
    for (int b = 0x80; b <= 0xB3; ++b)
        if (b != 0x94 && b != 0x98 && b != 0x99 && b != 0xB0) want.insert(b);
    EXPECT_EQ(named, want);
}

TEST(MessageCodes, NamesByCode) {
    EXPECT_EQ(messageCodeName(0x97), "PANEL_MODE");
    EXPECT_EQ(messageCodeName(0x80), "END_OF_MESSAGE");
    EXPECT_EQ(messageCodeName(0x81), "TRAVEL_SPEED_1");
    EXPECT_EQ(messageCodeName(0xA7), "BOLD_DIGIT_7");
    EXPECT_EQ(messageCodeName(0xB3), "SLIM_TOGGLE");
    EXPECT_EQ(messageCodeName(0x94), "");
    EXPECT_EQ(messageCodeName('A'), "");
}

}  // namespace
}  // namespace gm::data

namespace gm::data {
namespace {

// The help page names single codes by the code table's key, laid out as the station always
// showed them.
TEST(MessageCodes, TheHelpNamesCodesByTheirTableKeys) {
    const std::map<int, std::string> keyLines = {{8, "<Ctrl-F7>         Unique Toggle"},
                                                 {9, "<Ctrl-F10>        Truncate Text"},
                                                 {17, "<Ctrl-F9>         Wide Toggle"},
                                                 {18, "<Alt-F9>          Slim Toggle"},
                                                 {19, "<Ctrl-F6>         Erase All"}};
    std::size_t found = 0;
    for (const data::HelpLine& line : data::messageHelpLines()) {
        auto it = keyLines.find(line.row);
        if (it == keyLines.end()) continue;
        ++found;
        EXPECT_EQ(line.text, it->second);
        EXPECT_EQ(line.column, 26);
    }
    EXPECT_EQ(found, keyLines.size());
    EXPECT_NE(data::messageHelpText().find(
                  "\r\n                          <Ctrl-F7>         Unique Toggle\r\n"),
              std::string_view::npos);
}

// Every named code an operator can enter shows a mark in its cell.
TEST(MessageCodes, EveryNamedCodeHasAMarkThatShows) {
    for (const data::MessageCode& c : data::MESSAGE_CODES)
        if (data::hasCodeMark(c.code)) {
            EXPECT_FALSE(data::codeMark(c.code).blank()) << c.name;
        }
}

}  // namespace
}  // namespace gm::data
