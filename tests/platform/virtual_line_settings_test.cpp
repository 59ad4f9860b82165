/*
 * Checks how the virtual_line table and the virtual_signs key reach HostSettings by two routes: a
 * TOML text read from a temporary glowmarquee.toml, and one dotted key with its value given to
 * applySetting. Both routes return an optional error, so an empty result means the value was
 * accepted. Bad texts are each loaded into a fresh HostSettings and matched by a fragment of the
 * message. The applySetting checks reuse one object, so their later expectations rest on the calls
 * before them.
 */
#include <gtest/gtest.h>

#include "host/settings.h"
#include "settings_text.h"
#include "temp_folder.h"

using namespace gm::platform;

TEST(VirtualLineSettings, TableReadWithItsDefaults) {
    TempFolder dir;
    // In TOML a key below a table header belongs to that table, so virtual_signs has to stand
    // above [virtual_line].
    dir.write("glowmarquee.toml",
              "virtual_signs = \"/srv/signs\"\n[virtual_line]\nbusy_numbers = [\"555-0100\", "
              "\"(01) 234\"]\n"
              "rings = 3\nno_dialtone = true\nnak_first_tries = 2\nslow_reply_ms = 250\n");
    HostSettings s;
    auto err = loadSettings(dir / "glowmarquee.toml", s);
    ASSERT_FALSE(err.has_value()) << err->message;
    EXPECT_EQ(s.virtualSigns, "/srv/signs");
    EXPECT_EQ(s.virtualLine.busyNumbers, (std::vector<std::string>{"555-0100", "(01) 234"}));
    // Keys the table leaves out, here and nak_every_nth_block below, keep their defaults beside
    // the ones that were read.
    EXPECT_TRUE(s.virtualLine.unansweredNumbers.empty());
    EXPECT_EQ(s.virtualLine.rings, 3);
    EXPECT_TRUE(s.virtualLine.noDialtone);
    EXPECT_EQ(s.virtualLine.nakFirstTries, 2);
    EXPECT_EQ(s.virtualLine.nakEveryNthBlock, 0);
    EXPECT_EQ(s.virtualLine.slowReplyMs, 250);

    // An object no file has touched: its rings of 1 shows that the 3 above came from the text.
    HostSettings d;
    EXPECT_EQ(d.virtualSigns, "signs");
    EXPECT_EQ(d.virtualLine.rings, 1);
    EXPECT_FALSE(d.virtualLine.noDialtone);
}

TEST(VirtualLineSettings, BadValuesNameTheLineAndTheKey) {
    struct Case {
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"[virtual_line]\nrings = -1\n", ":2: key 'virtual_line.rings': must be 0 to 20"},
        {"[virtual_line]\n\nrings = \"two\"\n", ":3: key 'virtual_line.rings': must be an integer"},
        {"[virtual_line]\nbusy_numbers = \"555\"\n",
         "key 'virtual_line.busy_numbers': must be a list"},
        {"[virtual_line]\nbusy_numbers = [\"555; rm\"]\n", "is not a telephone number"},
        {"[virtual_line]\nunanswered_numbers = [\"--\"]\n", "has no digits"},
        {"[virtual_line]\nno_dialtone = 1\n", "must be true or false"},
        {"[virtual_line]\nnoise = 3\n", "key 'virtual_line.noise': unknown setting"},
        {"virtual_line = 3\n", "must be a table"},
        {"[virtual_line]\ndrop_after_bytes = 100000000000\n", "must be 0 to"},
    };
    for (const Case& c : cases) {
        HostSettings s;
        auto err = loadSettingsText(c.text, s);
        // Stops the test here when no error came back, since the next line dereferences it.
        ASSERT_TRUE(err.has_value()) << c.text;
        EXPECT_NE(err->message.find(c.expect), std::string::npos) << err->message;
    }
}

TEST(VirtualLineSettings, CommandLineGivesTheTableKeysDotted) {
    HostSettings s;
    // Hyphens here and underscores below name the same kind of key. The list splits at the comma
    // only, so the space inside "555 0101" stays.
    EXPECT_FALSE(applySetting(s, "virtual-line.busy-numbers", "555-0100,555 0101").has_value());
    EXPECT_EQ(s.virtualLine.busyNumbers, (std::vector<std::string>{"555-0100", "555 0101"}));
    EXPECT_FALSE(applySetting(s, "virtual_line.no_dialtone", "true").has_value());
    EXPECT_TRUE(s.virtualLine.noDialtone);
    EXPECT_FALSE(applySetting(s, "virtual_line.drop_after_bytes", "500").has_value());
    EXPECT_EQ(s.virtualLine.dropAfterBytes, 500);
    // Not a number, one above the limit of 20, and an unknown key: after these refusals rings
    // still has its default.
    EXPECT_TRUE(applySetting(s, "virtual_line.rings", "many").has_value());
    EXPECT_TRUE(applySetting(s, "virtual_line.rings", "21").has_value());
    EXPECT_TRUE(applySetting(s, "virtual_line.colour", "1").has_value());
    EXPECT_EQ(s.virtualLine.rings, 1);
}

TEST(VirtualLineSettings, ClockErrorsForEverySignAndBySignNumber) {
    HostSettings s;
    // A bare 3 and a quoted "12" are both string keys in TOML, and both end up as integer sign
    // numbers. The general 90 stays out of the per-sign map.
    auto err = loadSettingsText(
        "[virtual_line]\nclock_error_seconds = 90\n[virtual_line.clock_errors]\n3 = -45\n\"12\" = "
        "3600\n",
        s);
    ASSERT_FALSE(err.has_value()) << err->message;
    EXPECT_EQ(s.virtualLine.clockErrorSeconds, 90);
    EXPECT_EQ(s.virtualLine.clockErrors, (std::map<int, int>{{3, -45}, {12, 3600}}));

    const struct {
        const char* text;
        const char* expect;
    } bad[] = {
        {"[virtual_line.clock_errors]\n21 = 5\n", "'virtual_line.clock_errors.21': '21' is not a"},
        {"[virtual_line.clock_errors]\nx = 5\n", "is not a sign number 1-20"},
        {"[virtual_line.clock_errors]\n2 = \"5\"\n", "must be an integer"},
        {"[virtual_line]\nclock_errors = 5\n", "must be a table"},
        {"[virtual_line]\nclock_error_seconds = 99999999\n", "must be -31622400 to 31622400"},
    };
    for (const auto& c : bad) {
        HostSettings h;
        auto e = loadSettingsText(c.text, h);
        ASSERT_TRUE(e.has_value()) << c.text;
        EXPECT_NE(e->message.find(c.expect), std::string::npos) << e->message;
    }

    HostSettings line;
    EXPECT_FALSE(applySetting(line, "virtual-line.clock-error-seconds", "-30").has_value());
    EXPECT_EQ(line.virtualLine.clockErrorSeconds, -30);
    // Each pair is sign:seconds, with commas between pairs.
    EXPECT_FALSE(applySetting(line, "virtual-line.clock-errors", "3:90,5:-30").has_value());
    EXPECT_EQ(line.virtualLine.clockErrors, (std::map<int, int>{{3, 90}, {5, -30}}));
    // In order: no colon, no seconds, a sign below 1, trailing text after the number, a sign above
    // 20. The object still holds the two pairs set above, so a refusal that cleared the map or
    // added a sign would change its size.
    for (const char* refused : {"3", "3:", "0:5", "3:9x", "21:1"}) {
        EXPECT_TRUE(applySetting(line, "virtual_line.clock_errors", refused).has_value())
            << refused;
        EXPECT_EQ(line.virtualLine.clockErrors.size(), 2u) << "kept: " << refused;
    }
}
