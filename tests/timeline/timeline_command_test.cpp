// glowmarquee --timeline on a fixture station that shows every warning: the three forms, the
// virtual signs' memory as the source, and the options it refuses.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "config/config_record.h"
#include "test_support/temp_folder.h"

namespace timeline_command_test {

using gm::test::TempFolder;

// Runs the built glowmarquee program through the shell on a temporary station folder and compares
// its exit status and output with exact text. TimelineStation's constructor writes the whole
// fixture; run() sends both output streams to files in that folder and hands them back as a
// ProgramRun. Every test makes its own station, so nothing carries over between tests, while runs
// within one test share the folder. The virtual signs' test needs that sharing, since its update
// must come before its timeline.
struct ProgramRun {
    int status = -1;
    std::string out, err;
};

// A modem installation: signs 1 and 2 in the directory; sequences for sign 1 with every kind of
// trouble, one for sign 3 (no directory entry) and one for sign 25.
class TimelineStation {
  public:
    TimelineStation() {
        gm::config::ConfigRecord record;
        record.linkKind = 'T';
        const auto image = gm::config::encodeConfig(record);
        folder_.write("station/MQ900.CFG", std::string(image.begin(), image.end()));
        // The directory is 20 entries of 16 bytes, blank where a sign has none: sign n starts at
        // (n - 1) * 16, so sign 2 is at 16. Sign 3 stays blank, which its warning depends on.
        std::string directory(320, ' ');
        directory.replace(0, 7, "5550101");
        directory.replace(16, 7, "5550102");
        folder_.write("station/MQ900.PN", directory);
        // A hex escape takes in every hex digit that follows it. W, O and [ end it here, but a
        // text beginning with A-F or a digit would need the literal split after \x97.
        folder_.write("station/MESSAGE/WELCOME.MSG", "\x97WELCOME\x80");
        folder_.write("station/MESSAGE/OPEN.MSG", "\x97OPEN\x80");
        folder_.write("station/MESSAGE/PIC.MSG", "\x97[105]\x80");
        // No GONE.MSG is written, so this sequence plays WELCOME alone and reports GONE as
        // skipped.
        sequence("$ON_0700.S01", "WELCOME,GONE");
        sequence("$OFF2200.S01", "");
        // Starts at the same minute as $OFF2200.S01 above, to give the tie that the off sequence
        // wins.
        sequence("$ON_2200.S01", "OPEN");
        sequence("02300800.S01", "OPEN");
        // Applies on 12/21 from 09:00, so it replaces WELCOME on that day only. Its message PIC
        // calls for graphic 105, and the pictures folder is left empty.
        sequence("12210900.S01", "PIC");
        sequence("$ON_0700.S03", "WELCOME");
        sequence("$ON_0700.S25", "WELCOME");
        std::filesystem::create_directories(folder_ / "station/pictures");
    }
    // Message names are separated by commas and closed by one NUL. The NUL is built with a count
    // because appending the literal "\0" would add nothing.
    void sequence(const std::string& name, const std::string& names) const {
        folder_.write("station/SEQUENCE/" + name, names + std::string(1, '\0'));
    }

    // The options go into the shell command as they are, so callers must quote values with spaces
    // themselves. Each run overwrites the out and err files of the one before.
    ProgramRun run(const std::string& options) const {
        const std::string command =
            std::string("'") + GM_BINARY_DIR + "/app/glowmarquee' --station='" +
            (folder_ / "station").string() + "' " + options + " >'" + (folder_ / "out").string() +
            "' 2>'" + (folder_ / "err").string() + "'";
        ProgramRun r;
        const int raw = std::system(command.c_str());
        // system() gives a wait status, not an exit code. A shell that did not exit normally
        // becomes -1, which matches neither 0 nor 2, the statuses the tests expect.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = folder_.read("out");
        r.err = folder_.read("err");
        return r;
    }
    std::string read(const std::string& rel) const { return folder_.read(rel); }
    std::filesystem::path path(const std::string& rel) const { return folder_ / rel; }

  private:
    TempFolder folder_{"gm-timeline"};
};

// Two whole days, 48 hours, which the bar percentages of the HTML test are worked out from. The
// leading space lets it be appended straight to other options.
const char* const kRange = " --from=\"2026-12-21 00:00\" --to=\"2026-12-23 00:00\"";

// Every warning the fixture gives, as the three forms carry them.
const char* const kWarnings[] = {
    "sequence $ON_0700.S25 is for sign 25: signs are numbered 1-20",
    "sequence $ON_0700.S03 is for sign 3, which has no entry in the sign directory",
    "sign 1: sequence $ON_0700.S01 names message GONE, which the station does not hold",
    "sign 1: message PIC (in 12210900.S01) needs user graphic 105, which the station does not hold",
    "sign 1: sequences $OFF2200.S01 and $ON_2200.S01 both start at 22:00 on 2 days from "
    "2026-12-21; $OFF2200.S01 wins",
    "sign 1: sequence 02300800.S01 can never apply: 02/30 is no date",
    "sign 2 is dark from 2026-12-21 00:00 to 2026-12-23 00:00",
};

TEST(TimelineCommand, TextHasALinePerIntervalAndEveryWarning) {
    TimelineStation st;
    const ProgramRun r = st.run(std::string("--timeline=1,2") + kRange);
    ASSERT_EQ(r.status, 0) << r.err;
    // At 00:00 the sign is still off from 22:00 the evening before. The dated sequence takes over
    // at 09:00 on the 21st, and the 22nd has none, so WELCOME runs through to 22:00. Each block is
    // searched for as one string, so an extra interval between two lines fails the test.
    const char* const lines[] = {
        "Sign 1\n"
        "  2026-12-21 00:00 - 2026-12-21 07:00  off    $OFF2200.S01\n"
        "  2026-12-21 07:00 - 2026-12-21 09:00  on     $ON_0700.S01  WELCOME  (skipped: GONE)\n"
        "  2026-12-21 09:00 - 2026-12-21 22:00  on     12210900.S01  PIC\n"
        "  2026-12-21 22:00 - 2026-12-22 07:00  off    $OFF2200.S01\n"
        "  2026-12-22 07:00 - 2026-12-22 22:00  on     $ON_0700.S01  WELCOME  (skipped: GONE)\n"
        "  2026-12-22 22:00 - 2026-12-23 00:00  off    $OFF2200.S01\n",
        "Sign 2\n"
        "  2026-12-21 00:00 - 2026-12-23 00:00  none\n",
    };
    for (const char* l : lines) EXPECT_NE(r.out.find(l), std::string::npos) << l << "\n" << r.out;
    for (const char* w : kWarnings)
        EXPECT_NE(r.out.find("  " + std::string(w) + "\n"), std::string::npos) << w << "\n"
                                                                               << r.out;
}

TEST(TimelineCommand, JsonGivesIntervalsAndWarnings) {
    TimelineStation st;
    // Gives the signs as a range, where the text test gives them as a list.
    const ProgramRun r = st.run(std::string("--timeline=1-2 --timeline-format=json") + kRange);
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 matches only at the very start of the output.
    EXPECT_EQ(r.out.rfind("{\"from\": \"2026-12-21 00:00\", \"to\": \"2026-12-23 00:00\"", 0), 0u)
        << r.out;
    EXPECT_NE(r.out.find("{\"start\": \"2026-12-21 07:00\", \"end\": \"2026-12-21 09:00\", "
                         "\"state\": \"on\", \"sequence\": \"$ON_0700.S01\", \"immediate\": false, "
                         "\"messages\": [\"WELCOME\"], \"missing\": [\"GONE\"]}"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"state\": \"off\", \"sequence\": \"$OFF2200.S01\""), std::string::npos);
    // The line feed and four spaces are part of the match, so a change of indentation breaks it.
    // The offset is 0 because this run reads the station's files, not a sign's clock.
    EXPECT_NE(r.out.find("{\"sign\": 2, \"clock_offset_seconds\": 0, \"intervals\": [\n    "
                         "{\"start\": \"2026-12-21 00:00\", \"end\": \"2026-12-23 00:00\", "
                         "\"state\": \"none\", \"sequence\": null"),
              std::string::npos)
        << r.out;
    for (const char* w : kWarnings)
        EXPECT_NE(r.out.find("\"" + std::string(w) + "\""), std::string::npos) << w;
    // The last five characters: line feed, space, both closing brackets and the final line feed,
    // so nothing may follow the document.
    EXPECT_EQ(r.out.substr(r.out.size() - 5), "\n ]}\n");
}

TEST(TimelineCommand, HtmlIsOnePageWithARowPerSignAndNoNetwork) {
    TimelineStation st;
    const ProgramRun r = st.run(std::string("--timeline=1,2 --timeline-format=html --output='") +
                                st.path("t.html").string() + "'" + kRange);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(r.out.empty()) << "the page goes to --output";
    const std::string page = st.read("t.html");
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // The bare double slash also catches addresses without a scheme, and it forbids such a pair
    // anywhere in the page, even in a style comment.
    for (const char* remote : {"http:", "https:", "//", "<script", "<link", "@import", "url("})
        EXPECT_EQ(page.find(remote), std::string::npos) << remote;
    EXPECT_NE(page.find(">Sign 1</th>"), std::string::npos);
    EXPECT_NE(page.find(">Sign 2</th>"), std::string::npos);
    // The days across, and a bar per interval with its sequence and messages on hover.
    EXPECT_NE(page.find("Mon<br>12/21"), std::string::npos);
    EXPECT_NE(page.find("Tue<br>12/22"), std::string::npos);
    // 07:00 is 7 of 48 hours, 14.5833%, and the two hours to 09:00 are 4.1667%. The title holds
    // real line feeds between its parts.
    EXPECT_NE(page.find("<div class=\"bar on\" style=\"left:14.5833%;width:4.1667%;background:"
                        "#f2b233\" "
                        "title=\"2026-12-21 07:00 to 2026-12-21 09:00: on $ON_0700.S01\nWELCOME\n"
                        "skipped: GONE\">$ON_0700.S01</div>"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("class=\"legend\""), std::string::npos);
    for (const char* w : kWarnings) {
        std::string escaped;
        // Only ampersands are replaced. A warning with angle brackets or quotes would need more
        // cases here.
        for (const char* c = w; *c; ++c) escaped += *c == '&' ? "&amp;" : std::string(1, *c);
        EXPECT_NE(page.find("<li>" + escaped + "</li>"), std::string::npos) << w;
    }
}

TEST(TimelineCommand, TheVirtualSignsMemoryAfterAnUpdate) {
    TimelineStation st;
    const std::string virtualClock = " --clock=virtual --start=\"2026-12-21 08:10:00\"";
    // The update has to run first: it fills sign 1's memory, which the next run reads as its
    // source. Both start at the same virtual time.
    ASSERT_EQ(st.run("--update=1" + virtualClock).status, 0);
    const ProgramRun r = st.run("--timeline=1 --timeline-source=signs --timeline-format=json" +
                                virtualClock + kRange);
    ASSERT_EQ(r.status, 0) << r.err;
    // The update's CL set the sign's clock to the start of its minute: behind the station's by
    // the seconds the call took, and the sign's 09:00 falls that much later.
    const std::string offsetKey = "{\"sign\": 1, \"clock_offset_seconds\": ";
    const std::size_t at = r.out.find(offsetKey);
    ASSERT_NE(at, std::string::npos) << r.out;
    // stoi stops at the first character after the number, so the rest of the JSON does no harm.
    const int offset = std::stoi(r.out.substr(at + offsetKey.size()));
    EXPECT_LE(offset, 0);
    EXPECT_GT(offset, -60);
    char start[32];
    // With an offset of -7 the start reads 09:00:07; with 0 the seconds are left out and the extra
    // argument is ignored.
    std::snprintf(start, sizeof start, offset ? "2026-12-21 09:00:%02d" : "2026-12-21 09:00",
                  -offset);
    // The text up to the minute is 16 characters, so start + 16 is ":07" in that example, or empty
    // for offset 0. The 22:00 end shifts by the same seconds.
    EXPECT_NE(r.out.find("\"start\": \"" + std::string(start) + "\", \"end\": \"2026-12-21 22:00" +
                         std::string(start + 16) +
                         "\", \"state\": \"on\", \"sequence\": \"12210900.S01\""),
              std::string::npos)
        << r.out;
    // The sign holds what the update gave it: GONE is skipped there too.
    EXPECT_NE(r.out.find("sign 1: sequence $ON_0700.S01 names message GONE, which sign 1 does "
                         "not hold"),
              std::string::npos)
        << r.out;
    // Sign 2 has a directory entry but was given no update, so it counts as dark. Sign 4 below has
    // no entry and gets a different warning.
    const ProgramRun nothing = st.run(std::string("--timeline=2 --timeline-source=signs") + kRange);
    ASSERT_EQ(nothing.status, 0);
    EXPECT_NE(nothing.out.find("sign 2 is dark"), std::string::npos) << nothing.out;
    const ProgramRun none = st.run(std::string("--timeline=4 --timeline-source=signs") + kRange);
    EXPECT_NE(none.out.find("sign 4: the station reaches no virtual sign as sign 4 (no entry in "
                            "the sign directory)"),
              std::string::npos)
        << none.out;
}

TEST(TimelineCommand, BadOptionsExitWithStatus2) {
    TimelineStation st;
    // Each entry breaks one rule: a sign above 20, an unreadable date, an unknown format, an
    // unknown source, a range without --timeline, an end before its start, a range of 516 days,
    // two commands at once, and an output folder that does not exist.
    for (const char* options :
         {"--timeline=21", "--timeline=1 --from=tomorrow", "--timeline=1 --timeline-format=xml",
          "--timeline=1 --timeline-source=disk", "--from=\"2026-12-21 00:00\"",
          "--timeline=1 --from=\"2026-12-21 00:00\" --to=\"2026-12-20 00:00\"",
          "--timeline=1 --from=\"2026-01-01 00:00\" --to=\"2027-06-01 00:00\"",
          "--timeline=1 --update=1", "--timeline=1 --output=/nonexistent/t.html"}) {
        const ProgramRun r = st.run(options);
        EXPECT_EQ(r.status, 2) << options;
        // The reason must go to standard error alone, so that a caller reading standard output
        // never takes it for a timeline.
        EXPECT_TRUE(r.out.empty()) << options;
        EXPECT_FALSE(r.err.empty()) << options;
    }
}

}  // namespace timeline_command_test
