/*
 * Checks how the text of a key script becomes a list of tokens, and what is said when it does not.
 * Valid scripts go through parse(), which turns a parser error into a test failure, and their
 * tokens are then compared by kind and value. Faulty scripts go straight to parseKeyScript(),
 * because there the error is the expected result; only a part of each message is compared.
 */
#include <gtest/gtest.h>

#include "headless/key_script.h"

using namespace gm::headless;
using namespace std::chrono_literals;

namespace {

// An error is reported without ending the test, and an empty list comes back. A test that indexes
// the tokens should therefore assert their number first.
std::vector<ScriptToken> parse(std::string_view s) {
    auto r = parseKeyScript(s);
    if (auto* e = std::get_if<ScriptError>(&r)) ADD_FAILURE() << e->message;
    return std::get_if<std::vector<ScriptToken>>(&r) ? std::get<std::vector<ScriptToken>>(r)
                                                     : std::vector<ScriptToken>{};
}

// A token of another kind makes std::get throw, which fails the test.
std::uint16_t code(const ScriptToken& t) {
    return std::get<KeyToken>(t).key.code;
}

}  // namespace

TEST(KeyScript, KeysStringsWaitsAndShots) {
    // Each character of a quoted string is a token of its own: two keys, the six characters of the
    // string and three more tokens make 11.
    auto t = parse("F2  Ctrl-F8\t\"Hi \\\"x\\\\\" wait=1.5 shot=menu_1 Alt-PgUp\n");
    ASSERT_EQ(t.size(), 11u);
    // The high byte is the scan code and the low byte the character, which is 0 for a function
    // key: 0x2348 is scan code 0x23 with 0x48, H.
    EXPECT_EQ(code(t[0]), 0x3C00);
    EXPECT_EQ(code(t[1]), 0x6500);
    EXPECT_EQ(code(t[2]), 0x2348);  // H
    EXPECT_EQ(code(t[3]), 0x1769);  // i
    EXPECT_EQ(code(t[4]), 0x3920);  // space inside the string
    EXPECT_EQ(code(t[5]) & 0xFF, '"');
    EXPECT_EQ(code(t[6]) & 0xFF, 'x');
    EXPECT_EQ(code(t[7]) & 0xFF, '\\');
    EXPECT_EQ(std::get<WaitToken>(t[8]).duration, 1500ms);
    EXPECT_EQ(std::get<ShotToken>(t[9]).name, "menu_1");
    EXPECT_EQ(code(t[10]), 0x9900);
    EXPECT_TRUE(parse("").empty());
    EXPECT_TRUE(parse("   \n ").empty());
}

TEST(KeyScript, ErrorsNameTheToken) {
    struct Case {
        const char* script;
        const char* expect;
    };
    // Tokens are counted from 1. A shot without a name is treated as an unknown key, and the
    // two-byte UTF-8 letter in the last case has no key to type it.
    const Case cases[] = {
        {"F1 Foo", "token 2: unknown key 'Foo'"},
        {"\"open", "token 1: string without closing quote"},
        {"wait=abc", "wait needs a number"},
        {"wait=-1", "wait needs a number"},
        {"shot=../etc/x", "shot name"},
        {"shot=", "unknown key"},
        {"\"a\\nb\"", "unknown escape"},
        {"\"\xC3\xA9\"", "cannot type"},
    };
    for (const Case& c : cases) {
        auto r = parseKeyScript(c.script);
        auto* e = std::get_if<ScriptError>(&r);
        ASSERT_NE(e, nullptr) << c.script;
        EXPECT_NE(e->message.find(c.expect), std::string::npos) << e->message;
    }
}

TEST(KeyScript, ErrorsQuoteAtMostFortyCharactersOfTheToken) {
    const std::string longKey(100000, 'K');
    // The third script contains a zero byte and needs its length given, which is why these are
    // strings and not plain pointers.
    const struct {
        std::string script;
        std::string expect;
    } cases[] = {
        {longKey, "token 1: unknown key '" + std::string(40, 'K') + "...'"},
        {"wait=" + std::string(60, '9') + "x", "not '" + std::string(40, '9') + "...'"},
        {std::string("\x01\xFF\x00z", 4), "unknown key '\\x01\\xFF\\x00z'"},
        {"\"\x7F\"", "cannot type character '\\x7F'"},
    };
    for (const auto& c : cases) {
        auto r = parseKeyScript(c.script);
        auto* e = std::get_if<ScriptError>(&r);
        ASSERT_NE(e, nullptr) << c.expect;
        EXPECT_NE(e->message.find(c.expect), std::string::npos) << e->message;
        // The first message comes to 66 characters for a token of 100000: the limit has to hold
        // for the whole message, not just the quoted part.
        EXPECT_LT(e->message.size(), 120u);
    }
}

TEST(KeyScript, UntilTakesAQuotedTextWithBlanksAndEscapes) {
    // Unlike a bare string, the text after until= stays one token, blanks included.
    auto t = parse("until=\"READY\" F1 until=\"SEND \\\"ALL\\\" \\\\ NOW\"\tshot=x");
    ASSERT_EQ(t.size(), 4u);
    EXPECT_EQ(std::get<UntilToken>(t[0]).text, "READY");
    EXPECT_EQ(code(t[1]), 0x3B00);
    EXPECT_EQ(std::get<UntilToken>(t[2]).text, "SEND \"ALL\" \\ NOW");
    EXPECT_EQ(std::get<ShotToken>(t[3]).name, "x");
    // The same letters that cannot be typed as keys are allowed here, since this text is only
    // looked for; its bytes are kept unchanged.
    EXPECT_EQ(std::get<UntilToken>(parse("until=\"\xC3\xA9t\xC3\xA9\"")[0]).text,
              "\xC3\xA9t\xC3\xA9");
    struct Case {
        const char* script;
        const char* expect;
    };
    const Case cases[] = {
        {"until=READY", "token 1: until needs a double-quoted text"},
        {"F1 until=", "token 2: until needs a double-quoted text"},
        {"until=\"\"", "until needs some text"},
        {"until=\"open", "string without closing quote"},
        {"until=\"A\"B", "a blank must follow"},
        {"until=\"a\\qb\"", "unknown escape"},
    };
    for (const Case& c : cases) {
        auto r = parseKeyScript(c.script);
        auto* e = std::get_if<ScriptError>(&r);
        ASSERT_NE(e, nullptr) << c.script;
        EXPECT_NE(e->message.find(c.expect), std::string::npos) << e->message;
    }
}

TEST(KeyScript, MouseMovesAndClicks) {
    auto t = parse("mouse=0,0 click=left mouse=639,199 click=right click=both");
    ASSERT_EQ(t.size(), 5u);
    EXPECT_EQ(std::get<MouseToken>(t[0]).x, 0);
    EXPECT_EQ(std::get<MouseToken>(t[2]).x, 639);
    EXPECT_EQ(std::get<MouseToken>(t[2]).y, 199);
    EXPECT_EQ(std::get<ClickToken>(t[1]).buttons, 1);
    EXPECT_EQ(std::get<ClickToken>(t[3]).buttons, 2);
    // Left is 1 and right is 2, so both together are 3.
    EXPECT_EQ(std::get<ClickToken>(t[4]).buttons, 3);
    // Positions run from 0,0 to 639,199, so 640 and 200 are the first values out of range. The F1
    // in front makes the faulty token the second, which the message has to say.
    for (const char* bad : {"mouse=640,0", "mouse=1,200", "mouse=-1,0", "mouse=1", "mouse=1,2,3",
                            "mouse=a,b", "mouse=", "click=middle", "click="}) {
        auto r = parseKeyScript(std::string("F1 ") + bad);
        auto* e = std::get_if<ScriptError>(&r);
        ASSERT_NE(e, nullptr) << bad;
        EXPECT_NE(e->message.find("token 2"), std::string::npos) << e->message;
    }
}
