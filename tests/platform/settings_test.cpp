#include <gtest/gtest.h>

#include "platform/settings.h"
#include "test_support/temp_folder.h"

using gm::test::TempFolder;

using namespace gm::platform;

TEST(HostSettings, MissingFileMeansEveryDefault) {
    TempFolder dir;
    HostSettings s;
    EXPECT_FALSE(loadSettings(dir / "glowmarquee.toml", s).has_value());
    EXPECT_EQ(s.frontend, "auto");
    EXPECT_EQ(s.port2F8, "virtual");
    EXPECT_EQ(s.driveB, "B");
}

TEST(HostSettings, FileValuesOverTheDefaults) {
    TempFolder dir;
    dir.write("glowmarquee.toml",
              "frontend = \"tty\"\nport_2f8 = \"/dev/ttyUSB0\"\nscale = 3\nclock_offset_seconds = -3600\n");
    HostSettings s;
    ASSERT_FALSE(loadSettings(dir / "glowmarquee.toml", s).has_value());
    EXPECT_EQ(s.frontend, "tty");
    EXPECT_EQ(s.port2F8, "/dev/ttyUSB0");
    EXPECT_EQ(s.scale, 3);
    EXPECT_EQ(s.clockOffsetSeconds, -3600);
}

TEST(HostSettings, ErrorsNameTheLineAndTheKey) {
    struct Case {
        const char* text;
        const char* expect;
    };
    const Case cases[] = {
        {"frontend = \"sdl\"\nscale = \"big\"\n", ":2: key 'scale': must be an integer"},
        {"\n\nfrontnd = \"sdl\"\n", ":3: key 'frontnd': unknown setting"},
        {"frontend = \"window\"\n", ":1: key 'frontend': frontend must be"},
        {"scale = 3\nport_3f8 = \n", ":2:"},
        {"scale = 99\n", ":1: key 'scale': scale must be 1 to 8"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        dir.write("glowmarquee.toml", c.text);
        HostSettings s;
        auto err = loadSettings(dir / "glowmarquee.toml", s);
        ASSERT_TRUE(err.has_value()) << c.text;
        EXPECT_NE(err->message.find(c.expect), std::string::npos) << err->message;
    }
}

// The TOML reader breaks an assertion of its own on a table header without a key name; such text
// is refused before it, with its line. Brackets in values and strings are not headers.
TEST(HostSettings, TableHeadersWithoutAKeyNameAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        std::size_t refusedLine;  // 0: not refused by this rule
    };
    const Case cases[] = {
        {"port_2f = \"tcplocalh:4000\"\n[?=1", 2},
        {"[[?]]\n", 1},
        {"scale = 2\n\n  [ ?]\n", 3},
        {"[\n", 1},
        {"[a]\nx = 1\n", 0},
        {"[ \"quoted key\" ]\n", 0},
        {"a = [\n  [ [1], {b = 2} ],\n  [?],\n]\n", 0},
        {"a = \"\"\"\n[?]\n\"\"\"\n", 0},
        {"# [?]\nb = '[?'\n", 0},
    };
    const std::string rule = "a table header must start with a key name";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TempFolder dir;
        dir.write("glowmarquee.toml", c.text);
        HostSettings s;
        auto err = loadSettings(dir / "glowmarquee.toml", s);
        if (c.refusedLine == 0) {
            if (err) EXPECT_EQ(err->message.find(rule), std::string::npos) << err->message;
            continue;
        }
        ASSERT_TRUE(err.has_value());
        EXPECT_NE(err->message.find(":" + std::to_string(c.refusedLine) + ": " + rule),
                  std::string::npos)
            << err->message;
    }
}

TEST(HostSettings, CommandLineOverridesTakeEitherSpelling) {
    HostSettings s;
    EXPECT_FALSE(applySetting(s, "drive-b", "/mnt/floppy").has_value());
    EXPECT_FALSE(applySetting(s, "logo_notice", "Acme Signs").has_value());
    EXPECT_EQ(s.driveB, "/mnt/floppy");
    EXPECT_EQ(s.logoNotice, "Acme Signs");
    EXPECT_TRUE(applySetting(s, "scale", "two").has_value());
    EXPECT_TRUE(applySetting(s, "colour", "red").has_value());
}

TEST(HostSettings, SavingTheClockOffsetKeepsTheRestOfTheFile) {
    TempFolder dir;
    dir.write("glowmarquee.toml", "# my station\nfrontend = \"tty\"\nclock_offset_seconds = 5\n");
    ASSERT_TRUE(saveClockOffset(dir / "glowmarquee.toml", 120));
    EXPECT_EQ(dir.read("glowmarquee.toml"), "# my station\nfrontend = \"tty\"\nclock_offset_seconds = 120\n");
    HostSettings s;
    ASSERT_FALSE(loadSettings(dir / "glowmarquee.toml", s).has_value());
    EXPECT_EQ(s.clockOffsetSeconds, 120);
    TempFolder fresh;
    ASSERT_TRUE(saveClockOffset(fresh / "glowmarquee.toml", -7));
    EXPECT_EQ(fresh.read("glowmarquee.toml"), "clock_offset_seconds = -7\n");
}

TEST(HostSettings, TextThatIsNotUtf8IsRefusedWithItsLine) {
    for (const char* bad : {"scale = 2\nlogo_notice = \"\xC3\"\n", "scale = 2\nlogo_notice = \"\xED\xA0\x80\"\n",
                            "scale = 2\nlogo_notice = \"\xF4\x90\x80\x80\"\n", "scale = 2\n\xC0\xAF = 1\n"}) {
        TempFolder dir;
        dir.write("glowmarquee.toml", bad);
        HostSettings s;
        auto err = loadSettings(dir / "glowmarquee.toml", s);
        ASSERT_TRUE(err.has_value());
        EXPECT_NE(err->message.find(":2: not valid UTF-8"), std::string::npos) << err->message;
    }
    TempFolder ok;
    ok.write("glowmarquee.toml", "logo_notice = \"Caf\xC3\xA9 \xE2\x82\xAC\"\n");
    HostSettings s;
    EXPECT_FALSE(loadSettings(ok / "glowmarquee.toml", s).has_value());
}

TEST(HostSettings, CharactersBeyondAsciiOnlyInsideStrings) {
    TempFolder dir;
    dir.write("glowmarquee.toml", "# caf\xC3\xA9 comment\nlogo_notice = \"Caf\xC3\xA9 \\\"\xE2\x82\xAC\\\"\"\n");
    HostSettings s;
    auto err = loadSettings(dir / "glowmarquee.toml", s);
    ASSERT_FALSE(err.has_value()) << err->message;
    EXPECT_EQ(s.logoNotice, "Caf\xC3\xA9 \"\xE2\x82\xAC\"");
    TempFolder bad;
    bad.write("glowmarquee.toml", "scale = 2\nscale\xC2\xA0= 3\n");
    err = loadSettings(bad / "glowmarquee.toml", s);
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->message.find(":2: characters beyond ASCII"), std::string::npos) << err->message;
}
