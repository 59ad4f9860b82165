// The table of named codes covers every value a record may hold besides characters.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/message_codes.h"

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
