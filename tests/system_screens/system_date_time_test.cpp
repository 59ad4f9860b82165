// The system date/time screen: the live line, setting the date and the time, refusals, and the
// set date kept by the station across runs on the real clock.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "console/program_state.h"
#include "frame/station.h"
#include "platform/pc.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace gm::frame {
namespace {

namespace fs = std::filesystem;
using test::VirtualStation;

// The rows of a dumped screen.
std::vector<std::string> shot(const VirtualStation& s, const std::string& name) {
    // A dump that was never written gives no rows instead of an error, so callers check for 25
    // rows before indexing.
    std::ifstream in(s.dumps() / (name + ".txt"));
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);) rows.push_back(line);
    return rows;
}

// Bells are counted over the whole run; the date and time are those of the station clock at the
// moment the script ran out.
struct Outcome {
    std::size_t bells;
    dos::DosDate date;
    dos::DosTime time;
};

// The station started at Tuesday 2026-12-22 09:30 on the virtual clock: the logo's key, F9, then
// `script`; the date and time of the station clock when the script ends.
Outcome dateTimeScreen(VirtualStation& s) {
    test::giveConfiguration(s);
    // Zeroed, so if runStation() returned normally the date would stay 0/0/0 and fail the callers'
    // date checks.
    Outcome run{};
    s.run([&] {
        // The end of the script leaves runStation() as an exception. The clock is read here, while
        // still inside the machine's run, and the exception is passed on so that run() can end the
        // program in its usual way.
        try {
            runStation("");
        } catch (...) {
            run.date = dos::getDate();
            run.time = dos::getTime();
            throw;
        }
    });
    run.bells = s.bells();
    return run;
}

TEST(SystemDateTime, ShowsWeekdayDateAndTheTimeAsItPasses) {
    VirtualStation s("Enter F9 shot=a wait=2 shot=b Esc shot=menu");
    dateTimeScreen(s);
    auto a = shot(s, "a"), b = shot(s, "b");
    ASSERT_EQ(a.size(), 25u);
    ASSERT_EQ(b.size(), 25u);
    // The weekday is right-aligned in 9 columns from column 15, then 11 blanks lead to the date at
    // column 35: 15 + 9 + 11 = 35.
    EXPECT_EQ(a[10].substr(0, 35), std::string(15, ' ') + "  Tuesday" + std::string(11, ' '));
    EXPECT_EQ(a[10].substr(35, 8), "12/22/26");
    std::string t = a[10].substr(55, 8);
    ASSERT_EQ(t.substr(0, 6), "09:30:");
    // The time starts at column 55, so its seconds are at 55 + 6 = 61 in both dumps. Only their
    // difference is compared, which makes the test independent of how much virtual time start-up
    // uses.
    int secondsA = std::stoi(t.substr(6)), secondsB = std::stoi(b[10].substr(61, 2));
    EXPECT_EQ(secondsB - secondsA, 2);
    EXPECT_EQ(a[23],
              "              F1-Enter DATE  F2-Enter TIME    ESC-Return to main menu           ");
    EXPECT_NE(shot(s, "menu")[0].find("GLOWMARQUEE CONTROL MENU"), std::string::npos);
}

// Each case types one entry on a fresh station, then checks both the clock itself and the line
// drawn from it. The date cases cross the century split at 80, and the time cases also show that
// setting the time leaves the date at 12/22/26.
TEST(SystemDateTime, AcceptedEntriesSetTheStationClock) {
    struct Case {
        const char* script;
        int year, month, day;
        int hour, minute;  // -1: not checked
        const char* weekdayAndDate;
    };
    const Case cases[] = {
        {"F1 \"2/29/92\" Enter", 1992, 2, 29, -1, -1, " Saturday           02/29/92"},
        {"F1 \"1/1/99\" Enter", 1999, 1, 1, -1, -1, "   Friday           01/01/99"},
        {"F1 \"12/31/79\" Enter", 2079, 12, 31, -1, -1, "   Sunday           12/31/79"},
        {"F1 \"2/29/00\" Enter", 2000, 2, 29, -1, -1, "  Tuesday           02/29/00"},
        {"F2 \"9:05\" Enter", 2026, 12, 22, 9, 5, "  Tuesday           12/22/26"},
        {"F2 \"23:59\" Enter", 2026, 12, 22, 23, 59, "  Tuesday           12/22/26"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        VirtualStation s(std::string("Enter F9 ") + c.script + " shot=after");
        Outcome run = dateTimeScreen(s);
        EXPECT_EQ(run.bells, 0u);
        EXPECT_EQ(run.date.year, c.year);
        EXPECT_EQ(run.date.month, c.month);
        EXPECT_EQ(run.date.day, c.day);
        // Date cases carry -1 and skip the time.
        if (c.hour >= 0) {
            EXPECT_EQ(run.time.hour, c.hour);
            EXPECT_EQ(run.time.minute, c.minute);
        }
        auto rows = shot(s, "after");
        ASSERT_EQ(rows.size(), 25u);
        // Columns 15 to 42 hold the weekday (9), the gap (11) and the date (8), 28 in all, so a
        // weekday not worked out anew for the entered date fails here.
        EXPECT_EQ(rows[10].substr(15, 28), c.weekdayAndDate);
        if (c.hour >= 0) {
            char hhmm[16];
            // The screen pads the hour, so "9:05" as typed is shown as "09:05".
            std::snprintf(hhmm, sizeof hhmm, "%02d:%02d", c.hour, c.minute);
            EXPECT_EQ(rows[10].substr(55, 5), hhmm);
        }
        // Row 14 is where a refusal would appear; blank means the entry was taken without one.
        EXPECT_EQ(rows[14], std::string(80, ' '));
    }
}

TEST(SystemDateTime, RefusedEntriesShowTheOneMessageUntilEnterAndChangeNothing) {
    const char* refused[] = {"F1 \"2/29/93\"", "F1 \"13/1/92\"", "F1 \"1/1/1992\"",
                             "F1 \"2/30/92\"", "F2 \"9:5\"",     "F2 \"24:00\"",
                             "F2 \"12:60\""};
    // In each script the first Enter submits the entry and brings up the message, "x" must leave
    // it standing, and the second Enter clears it. The three dumps catch those three moments.
    for (const char* entry : refused) {
        SCOPED_TRACE(entry);
        VirtualStation s(std::string("Enter F9 ") + entry +
                         " Enter shot=error x shot=again Enter shot=after");
        Outcome run = dateTimeScreen(s);
        EXPECT_EQ(run.bells, 2u);  // the refusal, then the "x" that is not Enter
        EXPECT_EQ(run.date.year, 2026);
        EXPECT_EQ(run.date.month, 12);
        EXPECT_EQ(run.date.day, 22);
        // The clock runs on during the script, so only hour and minute are compared; the run must
        // stay within the first minute after 09:30.
        EXPECT_EQ(run.time.hour, 9);
        EXPECT_EQ(run.time.minute, 30);
        const std::string message = "Invalid entry or format - press ENTER to continue";
        for (const char* name : {"error", "again"}) {
            auto rows = shot(s, name);
            ASSERT_EQ(rows.size(), 25u);
            EXPECT_EQ(rows[14].substr(16, message.size()), message) << name;
        }
        auto after = shot(s, "after");
        ASSERT_EQ(after.size(), 25u);
        // The message is gone and, below, the live line is back with its old date.
        EXPECT_EQ(after[14], std::string(80, ' '));
        EXPECT_EQ(after[10].substr(35, 8), "12/22/26");
    }
}

TEST(SystemDateTime, EscAtAPromptShowsTheLiveLineAgainAndOtherKeysBeep) {
    // Both prompts are left with Esc, the date prompt by way of two dumps. Only the "x" typed at
    // the live line rings, so one bell also proves that neither Esc did.
    VirtualStation s("Enter F9 F1 shot=prompt Esc shot=back F2 Esc x shot=end");
    Outcome run = dateTimeScreen(s);
    auto prompt = shot(s, "prompt"), back = shot(s, "back");
    ASSERT_EQ(prompt.size(), 25u);
    ASSERT_EQ(back.size(), 25u);
    // 20 blanks, 24 characters of prompt and 36 blanks make up the 80 columns, so the weekday,
    // date and time must all be wiped while the prompt is up.
    EXPECT_EQ(prompt[10], std::string(20, ' ') + "Enter date (mm/dd/yy) - " + std::string(36, ' '));
    EXPECT_EQ(back[10].substr(15, 28), "  Tuesday           12/22/26");
    EXPECT_EQ(back[10].substr(0, 15), std::string(15, ' '));
    EXPECT_EQ(run.bells, 1u);
    EXPECT_EQ(run.date.day, 22);
}

// The real program on the real clock: a date set on the screen is kept in the settings file and
// is the station's date in the next run; a message saved after the change carries it.
TEST(SystemDateTime, TheSetDatePersistsAcrossRunsOnTheRealClock) {
    std::string pattern = (fs::temp_directory_path() / "gm-datetime-XXXXXX").string();
    // mkdtemp writes the chosen name into `pattern` itself, so the path is taken from it only
    // afterwards.
    ASSERT_TRUE(mkdtemp(pattern.data()));
    fs::path dir = pattern, station = dir / "station";
    fs::create_directories(station / "MESSAGE");
    fs::create_directories(station / "SEQUENCE");
    fs::create_directories(station / "pictures");
    // The program runs as a separate process here, without a VirtualStation, so its folders and
    // configuration are laid out by hand.
    auto image = config::encodeConfig(config::ConfigRecord{});
    std::ofstream(station / "MQ900.CFG", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    // Single quotes carry the key script through the shell with its double quotes intact, so
    // `keys` must not contain a single quote. Each run dumps into its own folder, which keeps the
    // second run's screens apart from the first's.
    auto runProgram = [&](const std::string& keys, const std::string& dump) {
        std::string command = std::string("'") + GM_BINARY_DIR +
                              "/app/glowmarquee' --frontend=headless --clock=real --station='" +
                              station.string() + "' --dump-dir='" + (dir / dump).string() +
                              "' --keys='" + keys + "' >/dev/null 2>&1";
        fs::create_directories(dir / dump);
        int raw = std::system(command.c_str());
        // A program ended by a signal has no exit status; -1 keeps that from passing for the 0 the
        // callers expect.
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    };
    auto rowsOf = [&](const std::string& file) {
        std::ifstream in(dir / file);
        std::vector<std::string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(line);
        return rows;
    };
    ASSERT_EQ(runProgram("Enter F9 F1 \"7/4/99\" Enter Esc F10", "one"), 0);
    std::ifstream settings(station / "glowmarquee.toml");
    std::stringstream text;
    text << settings.rdbuf();
    // Only the setting's name is looked for, since its value depends on the day the test is run.
    EXPECT_NE(text.str().find("clock_offset_seconds"), std::string::npos) << text.str();

    // Second run: the screen shows the set date; a message saved now is stamped with it.
    ASSERT_EQ(
        runProgram("Enter F9 shot=date Esc F2 F1 \"kept\" Enter \"AB\" F5 Esc shot=list Esc F10",
                   "two"),
        0);
    auto date = rowsOf("two/date.txt");
    ASSERT_EQ(date.size(), 25u);
    // 4 July 1999 was a Sunday, so the weekday must follow the set date and not the host's.
    EXPECT_EQ(date[10].substr(15, 28), "   Sunday           07/04/99");
    auto list = rowsOf("two/list.txt");
    // The rows are joined so that the date may stand anywhere in the list, and so that a failure
    // prints the whole screen.
    std::string all;
    for (const std::string& r : list) all += r + "\n";
    EXPECT_NE(all.find("07/04/99"), std::string::npos) << all;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace gm::frame
