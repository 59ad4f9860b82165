/*
 * Exercises the settings file from text to checked values, the same checks on command-line values,
 * and the writing back of the clock offset. Loading and applying return an optional error, so an
 * empty result means success, and the struct passed in holds defaults that accepted values
 * replace. Most tests feed one bad line after a good one, to prove that the line number in the
 * message is counted and not fixed. The save tests compare the file's text exactly and then load
 * it again, since the offset must neither disturb the rest nor end up where the loader reads it
 * differently.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "host/setting_checks.h"
#include "host/settings.h"
#include "settings_text.h"
#include "test_support/temp_folder.h"

using gm::test::TempFolder;

using namespace gm::platform;

TEST(HostSettings, MissingFileMeansEveryDefault) {
    TempFolder dir;
    HostSettings s;
    // A missing file is no error: the load succeeds and leaves the struct as it was constructed.
    EXPECT_FALSE(loadSettings(dir / "glowmarquee.toml", s).has_value());
    EXPECT_EQ(s.frontend, "auto");
    EXPECT_EQ(s.port2F8, "virtual");
    EXPECT_EQ(s.driveB, "B");
}

TEST(HostSettings, FileValuesOverTheDefaults) {
    TempFolder dir;
    dir.write("glowmarquee.toml",
              "frontend = \"tty\"\nport_2f8 = \"/dev/ttyUSB0\"\nscale = 3\nclock_offset_seconds = "
              "-3600\n");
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
    // 99999999999 does not fit in 32 bits, yet must get the same range message as 99, so the range
    // has to be checked before the value is narrowed. For the line without a value only the line
    // number is expected, not the wording.
    const Case cases[] = {
        {"frontend = \"sdl\"\nscale = \"big\"\n", ":2: key 'scale': must be an integer"},
        {"\n\nfrontnd = \"sdl\"\n", ":3: key 'frontnd': unknown setting"},
        {"frontend = \"window\"\n", ":1: key 'frontend': must be auto, sdl, tty or headless"},
        {"scale = 3\nport_3f8 = \n", ":2:"},
        {"scale = 99\n", ":1: key 'scale': must be 1 to 8"},
        {"scale = 99999999999\n", ":1: key 'scale': must be 1 to 8"},
    };
    for (const Case& c : cases) {
        HostSettings s;
        auto err = loadSettingsText(c.text, s);
        // This must be an assertion that stops the test, because the next line reads through the
        // optional.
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
    // The refused rows put the header on different lines, with and without indentation. The rows
    // with 0 hide a bracket where no header can be: in a nested array, a multi-line string, a
    // comment or a quoted value.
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
        HostSettings s;
        auto err = loadSettingsText(c.text, s);
        if (c.refusedLine == 0) {
            // A row with 0 may still fail for another reason: [?] inside an array is not valid
            // TOML either. So an error is allowed here, as long as it is not this rule's.
            if (err) {
                EXPECT_EQ(err->message.find(rule), std::string::npos) << err->message;
            }
            continue;
        }
        ASSERT_TRUE(err.has_value());
        // The line number is joined to the rule, for example ":3: a table header must start with a
        // key name", so the right message with a wrong line fails.
        EXPECT_NE(err->message.find(":" + std::to_string(c.refusedLine) + ": " + rule),
                  std::string::npos)
            << err->message;
    }
}

// Malformed text that breaks one of the TOML reader's own checks is an error like any other, not
// an abort (debug builds) or undefined behaviour (NDEBUG).
TEST(HostSettings, TextTheReaderCannotFollowIsRefused) {
    for (const char* text : {"a=[}", "po =[[}\n", "a = [ [ ] , } ]", "a={b=[}", "a=[1,}"}) {
        SCOPED_TRACE(text);
        HostSettings s;
        auto err = loadSettingsText(text, s);
        ASSERT_TRUE(err.has_value());
        // The text comes from memory, yet the message still names the settings file. The line and
        // wording are left open here.
        EXPECT_NE(err->message.find("glowmarquee.toml"), std::string::npos) << err->message;
    }
}

TEST(HostSettings, CommandLineOverridesTakeEitherSpelling) {
    HostSettings s;
    // Dashes and underscores in a key are equal, so drive-b and logo_notice both find their
    // setting.
    EXPECT_FALSE(applySetting(s, "drive-b", "/mnt/floppy").has_value());
    EXPECT_FALSE(applySetting(s, "logo_notice", "Acme Signs").has_value());
    EXPECT_EQ(s.driveB, "/mnt/floppy");
    EXPECT_EQ(s.logoNotice, "Acme Signs");
    // The value arrives as text, so one that is no number must be refused here just as a quoted
    // value for scale is in the file.
    EXPECT_TRUE(applySetting(s, "scale", "two").has_value());
    EXPECT_TRUE(applySetting(s, "colour", "red").has_value());
}

TEST(HostSettings, SavingTheClockOffsetKeepsTheRestOfTheFile) {
    TempFolder dir;
    dir.write("glowmarquee.toml", "# my station\nfrontend = \"tty\"\nclock_offset_seconds = 5\n");
    ASSERT_TRUE(saveClockOffset(dir / "glowmarquee.toml", 120));
    // Only the number changes; the comment and the other key must come back byte for byte.
    EXPECT_EQ(dir.read("glowmarquee.toml"),
              "# my station\nfrontend = \"tty\"\nclock_offset_seconds = 120\n");
    HostSettings s;
    ASSERT_FALSE(loadSettings(dir / "glowmarquee.toml", s).has_value());
    EXPECT_EQ(s.clockOffsetSeconds, 120);
    TempFolder fresh;
    // With no file there yet, the save creates one that holds just this key.
    ASSERT_TRUE(saveClockOffset(fresh / "glowmarquee.toml", -7));
    EXPECT_EQ(fresh.read("glowmarquee.toml"), "clock_offset_seconds = -7\n");
}

TEST(HostSettings, TheClockOffsetGoesAmongTheTopLevelKeys) {
    // In TOML a key written after a table header belongs to that table, so a new offset cannot
    // simply be appended. It goes after the last top-level key, ahead of the blank line and
    // comment that lead up to the header. An existing line is replaced where it stands: its
    // indentation and spacing are normalised, while its trailing comment and the CRLF ending are
    // kept.
    const struct {
        const char* name;
        const char* before;
        const char* after;
    } cases[] = {
        {"empty file", "", "clock_offset_seconds = 60\n"},
        {"no newline at the end", "scale = 2", "scale = 2\nclock_offset_seconds = 60\n"},
        {"a table last",
         "# my station\nfrontend = \"tty\"\n\n# the sign on the line\n[virtual_line]\n"
         "rings = 2\n",
         "# my station\nfrontend = \"tty\"\nclock_offset_seconds = 60\n\n# the sign on the "
         "line\n[virtual_line]\nrings = 2\n"},
        {"only a table", "[virtual_line]\nrings = 2\n",
         "clock_offset_seconds = 60\n[virtual_line]\nrings = 2\n"},
        {"an existing key with a comment, a table after",
         "scale = 2\n  clock_offset_seconds   =   -5   # set by F9\n[virtual_line]\nrings = 2\n",
         "scale = 2\nclock_offset_seconds = 60   # set by F9\n[virtual_line]\nrings = 2\n"},
        {"a key of a longer name is another key", "clock_offset_seconds_note = 1\n",
         "clock_offset_seconds_note = 1\nclock_offset_seconds = 60\n"},
        {"a bracket inside a multi-line text is no table",
         "logo_notice = \"\"\"\n[not a table]\n\"\"\"\n[virtual_line]\n",
         "logo_notice = \"\"\"\n[not a table]\n\"\"\"\nclock_offset_seconds = "
         "60\n[virtual_line]\n"},
        {"CRLF lines", "scale = 2\r\nclock_offset_seconds = 1\r\n",
         "scale = 2\r\nclock_offset_seconds = 60\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(withClockOffset(c.before, 60), c.after) << c.name;
}

TEST(HostSettings, AFileEndingInATableStartsAgainAfterTheDateIsSet) {
    TempFolder dir;
    // The last line belongs to a table, so an offset appended at the end would become a key of
    // virtual_line and the reload below would not see it.
    const std::string file = "# my station\nfrontend = \"tty\"\n\n[virtual_line]\nrings = 2\n";
    dir.write("glowmarquee.toml", file);
    ::chmod((dir / "glowmarquee.toml").c_str(), 0600);
    ASSERT_TRUE(saveClockOffset(dir / "glowmarquee.toml", 3600));
    HostSettings s;
    auto error = loadSettings(dir / "glowmarquee.toml", s);
    EXPECT_FALSE(error.has_value()) << error->message;
    EXPECT_EQ(s.clockOffsetSeconds, 3600);
    // The word `struct` is needed, because stat is also the name of the function called next.
    struct stat st {};
    ASSERT_EQ(::stat((dir / "glowmarquee.toml").c_str(), &st), 0);
    // The owner-only mode set above must survive the save; a replacement file made with default
    // permissions would let others read it.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // This is the one settings name that isSaveLeftover accepts as a leftover, so a finished save
    // must not leave it behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "glowmarquee.toml.tmp"));
}

TEST(HostSettings, TextThatIsNotUtf8IsRefusedWithItsLine) {
    // Four ways to be invalid: a lead byte with no continuation, an encoded surrogate (U+D800), a
    // value above U+10FFFF, and an overlong form of the slash. A check that only looked for lead
    // and continuation bytes would pass the middle two.
    for (const char* bad :
         {"scale = 2\nlogo_notice = \"\xC3\"\n", "scale = 2\nlogo_notice = \"\xED\xA0\x80\"\n",
          "scale = 2\nlogo_notice = \"\xF4\x90\x80\x80\"\n", "scale = 2\n\xC0\xAF = 1\n"}) {
        HostSettings s;
        auto err = loadSettingsText(bad, s);
        ASSERT_TRUE(err.has_value());
        EXPECT_NE(err->message.find(":2: not valid UTF-8"), std::string::npos) << err->message;
    }
    TempFolder ok;
    // The counterpart: well-formed sequences of two and three bytes must load.
    ok.write("glowmarquee.toml", "logo_notice = \"Caf\xC3\xA9 \xE2\x82\xAC\"\n");
    HostSettings s;
    EXPECT_FALSE(loadSettings(ok / "glowmarquee.toml", s).has_value());
}

TEST(HostSettings, CharactersBeyondAsciiOnlyInsideStrings) {
    TempFolder dir;
    // The comment line shows that such characters are accepted there too. The escaped quotes
    // around the three-byte character test the scan: if \" were taken for the end of the string,
    // that character would seem to lie outside it.
    dir.write("glowmarquee.toml",
              "# caf\xC3\xA9 comment\nlogo_notice = \"Caf\xC3\xA9 \\\"\xE2\x82\xAC\\\"\"\n");
    HostSettings s;
    auto err = loadSettings(dir / "glowmarquee.toml", s);
    ASSERT_FALSE(err.has_value()) << err->message;
    EXPECT_EQ(s.logoNotice, "Caf\xC3\xA9 \"\xE2\x82\xAC\"");
    TempFolder bad;
    // C2 A0 is a no-break space: valid UTF-8, and on screen like the blank it replaces. It passes
    // the encoding check and has to be caught by this separate one.
    bad.write("glowmarquee.toml", "scale = 2\nscale\xC2\xA0= 3\n");
    err = loadSettings(bad / "glowmarquee.toml", s);
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->message.find(":2: characters beyond ASCII"), std::string::npos) << err->message;
}

TEST(HostSettings, EveryValueIsCheckedWhenTheFileIsRead) {
    struct Case {
        const char* line;
        const char* expect;  // nullptr: accepted
    };
    // A .png path is accepted even if nothing is there, as it is opened only at capture; a path
    // without that ending must exist. Relative camera paths are looked up beside the settings
    // file, which is why "grab.png" and "." pass. The two huge offsets are about three million
    // years either way, while a day back is fine.
    const Case cases[] = {
        {"port_3f8 = \"tcp:localhost:99999\"",
         "key 'port_3f8': port '99999' is not a number 1-65535"},
        {"port_3f8 = \"serial:weird\"", "key 'port_3f8': 'serial:weird' is no port"},
        {"camera = \"/nonexist.png\"", nullptr},
        {"camera = \"/nonexist\"", "key 'camera': '/nonexist' is no picture file or folder"},
        {"camera = \"\"",
         "key 'camera': must be none, a PNG file, a folder of PNG files or a /dev/video device"},
        {"master_code_hash = \"notahash\"",
         "key 'master_code_hash': must be empty or an Argon2id hash"},
        {"clock_offset_seconds = 99999999999999",
         "key 'clock_offset_seconds': puts the station clock outside"},
        {"clock_offset_seconds = -99999999999999", "puts the station clock outside"},
        {"root = \"\"", "key 'root': must name a folder"},
        {"logo_notice = \"two\\nlines\"", "key 'logo_notice': must be one line"},
        {"port_2f8 = \"tcp:localhost:2001\"", nullptr},
        {"camera = \"grab.png\"", nullptr},     // beside the settings file
        {"camera = \".\"", nullptr},            // a folder of pictures
        {"camera = \"/dev/video7\"", nullptr},  // opened (or not) when the machine starts
        {"clock_offset_seconds = -86400", nullptr},
        {"master_code_hash = \"$argon2id$v=19$m=65536,t=2,p=1$c2FsdHNhbHQ$aGFzaGhhc2hoYXNo\"",
         nullptr},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        // The content is no PNG, so accepting it shows that loading does not decode the picture.
        dir.write("grab.png", "not read at start");
        dir.write("glowmarquee.toml", std::string("scale = 3\n") + c.line + "\n");
        HostSettings s;
        auto err = loadSettings(dir / "glowmarquee.toml", s);
        if (!c.expect) {
            EXPECT_FALSE(err.has_value()) << c.line << ": " << err->message;
            continue;
        }
        ASSERT_TRUE(err.has_value()) << c.line;
        EXPECT_NE(err->message.find("glowmarquee.toml:2: key '"), std::string::npos)
            << err->message;
        EXPECT_NE(err->message.find(c.expect), std::string::npos) << err->message;
        // The struct is new for each case, so these are the defaults; they would differ if a value
        // were stored before its check.
        EXPECT_EQ(s.port3F8, "virtual") << c.line;  // a refused value is not taken
        EXPECT_EQ(s.camera, "none") << c.line;
    }
}

TEST(HostSettings, PortSettingsAreCheckedForTheirFormOnly) {
    // None of these need exist on the host, because only the spelling is judged. Ports 1 and 65535
    // are the two ends of the range, and a numeric IPv6 host needs brackets to keep its colons
    // apart from the port's.
    const char* good[] = {"virtual",
                          "none",
                          "/dev/ttyUSB0",
                          "/dev/serial/by-id/usb-FTDI_x-if00",
                          "/tmp/pty7",
                          "tcp:localhost:1",
                          "tcp:192.168.1.20:65535",
                          "rfc2217:ser2net.local:2217",
                          "tcp:[::1]:4001",
                          "tcp:sign-7.example.com:23"};
    // Ports 0 and 65536 lie just outside the range, and "+23" and "23x" show that only digits
    // count, where a lenient number parser would take both. The /dev paths fail for an empty name,
    // a step upwards and a doubled slash.
    const char* bad[] = {"",
                         "Virtual",
                         "serial:weird",
                         "COM1",
                         "dev/ttyS0",
                         "/dev/",
                         "/dev/../etc/passwd",
                         "/dev//ttyS0",
                         "tcp:",
                         "tcp:localhost",
                         "tcp::23",
                         "tcp:localhost:0",
                         "tcp:localhost:65536",
                         "tcp:localhost:+23",
                         "tcp:localhost:23x",
                         "tcp:local host:23",
                         "tcp:-bad:23",
                         "rfc2217:host:99999",
                         "tcp:[zz]:23",
                         "udp:host:23"};
    for (const char* p : good) EXPECT_EQ(checkPortSetting(p), std::nullopt) << p;
    for (const char* p : bad) EXPECT_NE(checkPortSetting(p), std::nullopt) << p;
}

TEST(HostSettings, CommandLineValuesPassTheSameChecks) {
    HostSettings s;
    auto err = applySetting(s, "port-3f8", "tcp:localhost:99999");
    ASSERT_TRUE(err.has_value());
    // There is no file or line to point to, so the message names the option as it would be typed,
    // with dashes.
    EXPECT_EQ(err->message, "--port-3f8: port '99999' is not a number 1-65535");
    EXPECT_TRUE(applySetting(s, "scale", "0").has_value());
    EXPECT_TRUE(applySetting(s, "master_code_hash", "notahash").has_value());
    EXPECT_TRUE(applySetting(s, "clock-offset-seconds", "99999999999999").has_value());
    // The same struct has been through all the refusals above, so both fields must still hold
    // their defaults. The valid port that follows shows that a refusal does not block a later
    // value.
    EXPECT_EQ(s.port3F8, "virtual");
    EXPECT_EQ(s.scale, 2);
    EXPECT_FALSE(applySetting(s, "port_3f8", "rfc2217:10.0.0.5:2217").has_value());
    EXPECT_EQ(s.port3F8, "rfc2217:10.0.0.5:2217");
}

TEST(HostSettings, EveryKeyHasACheck) {
    // Walks the list of keys itself, so a setting added there without a check fails here by name.
    for (const SettingInfo& k : settingKeys()) EXPECT_TRUE(settingIsChecked(k.key)) << k.key;
}
