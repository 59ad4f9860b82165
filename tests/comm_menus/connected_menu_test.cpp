// A connection to a virtual sign over the virtual line: the connected screen, each function with
// the bytes the sign received, refused answers, failed calls and the link failure path.

#include <gtest/gtest.h>

#include "link_station.h"

namespace gm::comm {
namespace connected_menu_test {

using test::LinkStation;
using test::shownRow;
using test::shows;
using test::showsAnywhere;
using test::WaitStep;
using test::when;

// Row 17 is where the time and temperature prompts appear. It must be blank, or a step could fire
// while a prompt is still up and its function key would be taken as input to that prompt.
bool connectedReady(platform::Machine& m) {
    return m.video().displayPage() == 1 &&
           shownRow(m, 15).find("F10 - Terminate update request") != std::string::npos &&
           shownRow(m, 17) == std::string(80, ' ');
}
const auto kModemScreen = shows(0, 30, "MODEM COMMUNICATIONS");
const std::string kLinkFailure = "NAK received or Interrupted by user";

// Past the logo to the modem screen, and F9 on the highlighted sign 1.
std::vector<WaitStep> callSignOne(std::vector<WaitStep> then) {
    std::vector<WaitStep> all{when(shows(0, 28, "GLOWMARQUEE CONTROL MENU"), {"F5"}),
                              when(kModemScreen, {"F9"})};
    // The logo step goes in front of the other two, so three steps come before the caller's own.
    // The expected stepsTaken counts below include them.
    all.insert(all.begin(), test::pastLogo());
    for (auto& s : then) all.push_back(std::move(s));
    return all;
}
// Waits for the modem screen to come back first, so that Esc and F10 are not pressed while the
// connected screen is still up.
WaitStep leave() {
    return when(kModemScreen, {"Esc", "F10"});
}

// The search goes on one character after each match, so overlapping matches are counted too.
std::size_t count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1))
        ++n;
    return n;
}

TEST(ConnectedMenu, ConnectsShowsTheSignsStatusInItsColoursAndEndsWithGo) {
    std::vector<std::string> rows;
    std::vector<std::uint8_t> colours;
    std::string afterRows;
    int pageAfter = -1;
    LinkStation* sp = nullptr;
    LinkStation s(callSignOne({
        when(connectedReady,
             [&](platform::Machine& m) {
                 // The screen rows are packed in this order, so rows[3] below is screen row 6 and
                 // rows[4] is row 15. The colours are read from page 1, the page connectedReady
                 // waits for.
                 for (int r : {0, 2, 4, 6, 15}) rows.push_back(shownRow(m, r));
                 for (int r : {0, 2, 6, 21}) colours.push_back(m.video().textAttr(1, r, 0));
                 test::pressKey(m, "F10");
             }),
        when(kModemScreen,
             [&](platform::Machine& m) {
                 // Leaving the connection must bring back page 0 with rows 19 and 21 blank, or
                 // messages of the call would stay on the modem screen.
                 pageAfter = m.video().displayPage();
                 afterRows = shownRow(m, 19) + shownRow(m, 21);
                 test::pressKeys(m, {"Esc", "F10"});
             }),
    }));
    sp = &s;
    s.directory({"555-0101"});
    s.run();
    ASSERT_EQ(s.stepsTaken(), 5u);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].substr(0, 34), "Link established 12/22/26 at 09:30");
    EXPECT_EQ(rows[1].substr(0, 5), "Sign ");
    EXPECT_NE(rows[1].find("\"OPERATING\""), std::string::npos) << rows[1];
    // The last digit of the minute is left open, because the clock runs on while the call is set
    // up and the status is fetched.
    EXPECT_NE(rows[1].find("12/22/26 09:3"), std::string::npos) << rows[1];
    EXPECT_EQ(rows[3], "          F1 - Update sign data" + std::string(49, ' '));
    EXPECT_EQ(rows[4].substr(0, 40), "          F10 - Terminate update request");
    EXPECT_EQ(colours, (std::vector<std::uint8_t>{0x04, 0x03, 0x02, 0x04}));
    const std::string& sent = s.tap.sent;
    EXPECT_NE(sent.find("ATV0X0E0DT5550101\r"), std::string::npos);
    const std::size_t wake = sent.find('\x08');
    ASSERT_NE(wake, std::string::npos);
    // One wake byte and three commands of three bytes make ten. The literal is split after \x08
    // because the A of "AI" is a hex digit and would be read as part of the escape.
    EXPECT_EQ(sent.substr(wake, 10),
              "\x08"
              "AI\rCI\rTI\r");
    EXPECT_EQ(sent.substr(sent.size() - 3), "GO\r");
    EXPECT_EQ(pageAfter, 0);
    EXPECT_EQ(afterRows, std::string(160, ' '));
    (void)sp;
}

TEST(ConnectedMenu, EachFunctionSendsItsCommand) {
    struct Case {
        const char* what;
        std::vector<WaitStep> steps;
        std::string sent;  // expected among the bytes after the first status
    };
    // Stands first in most cases and last in all of them: a function key goes out once the
    // connected screen is free, and F10 waits until the function has finished and the screen is
    // free again.
    auto ready = [](std::vector<const char*> k) { return when(connectedReady, k); };
    std::vector<Case> cases;
    cases.push_back({"F5 +3 at 22:30 sends hour 01 of the same date",
                     {when(connectedReady,
                           [](platform::Machine& m) {
                               // The hour is set late so that the offset passes midnight: 22 + 3 =
                               // 25, less 24 is 1. The command carries hour 01 with the date
                               // unchanged, 12/22/26 and not 12/23/26.
                               m.setTime(22, 30, 0, 0);
                               test::pressKey(m, "F5");
                           }),
                      when(shows(17, 5, "   Enter any time offset (+/-) {max 12 hours} - "),
                           {"\"+3\"", "Enter"}),
                      ready({"F10"})},
                     "CL 12/22/26 01:30\r"});
    cases.push_back(
        {"F6 -9 accepted",
         {ready({"F6"}),
          when(shows(17, 5, "   Enter desired temperature offset"), {"\"-9\"", "Enter"}),
          ready({"F10"})},
         "OL -9\r"});
    // This choice is typed in lower case and the next in upper case, so between them the two cases
    // cover both forms of a letter.
    cases.push_back(
        {"F9 m clears the message table",
         {ready({"F9"}), when(shows(19, 10, "               A - All data"), {"m"}), ready({"F10"})},
         "MC\r"});
    cases.push_back(
        {"F9 G clears the graphics",
         {ready({"F9"}), when(shows(19, 10, "               A - All data"), {"G"}), ready({"F10"})},
         "GC\r"});
    cases.push_back(
        {"F2 the message table",
         {ready({"F2"}), when(showsAnywhere("<END OF MESSAGE TABLE>"), {"Esc"}), ready({"F10"})},
         "MI\r"});
    cases.push_back(
        {"F3 the sequence table",
         {ready({"F3"}), when(showsAnywhere("<END OF SEQUENCE TABLE>"), {"Esc"}), ready({"F10"})},
         "SI\r"});
    cases.push_back(
        {"F4 the graphic table",
         {ready({"F4"}), when(showsAnywhere("<END OF GRAPHIC TABLE>"), {"Esc"}), ready({"F10"})},
         "GI\r"});
    // The count is read with UI when the screen opens, and PL follows it directly. The next step
    // waits for the new value to appear as 12,345, so the screen must be redrawn after the preset
    // for Esc to be pressed.
    cases.push_back(
        {"F8 F1 presets the count",
         {ready({"F8"}), when(shows(0, 14, "---- SPECIAL USER FUNCTIONS ----"), {"F1"}),
          when(shows(15, 10, "Enter PRESET count value (8 digits max) - "), {"\"12345\"", "Enter"}),
          when(shows(4, 0, "       Current user count value -     12,345  "), {"Esc"}),
          ready({"F10"})},
         "UI\rPL 12345\r"});
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The size has to be taken before the steps are moved out in the next line. The 3 stands
        // for the steps that callSignOne puts in front; the closing leave step is added in the
        // check.
        const std::size_t steps = c.steps.size() + 3;
        std::vector<WaitStep> all = callSignOne(std::move(c.steps));
        all.push_back(leave());
        LinkStation s(std::move(all));
        s.directory({"555-0101"});
        s.run();
        EXPECT_EQ(s.stepsTaken(), steps + 1);
        const std::string& sent = s.tap.sent;
        // The first TI ends the opening status exchange, so a match from here on comes from the
        // function under test or what follows it.
        const std::size_t afterStatus = sent.find("TI\r");
        ASSERT_NE(afterStatus, std::string::npos);
        EXPECT_NE(sent.find(c.sent, afterStatus), std::string::npos) << sent.substr(afterStatus);
        EXPECT_EQ(sent.substr(sent.size() - 3), "GO\r");
    }
}

TEST(ConnectedMenu, OffsetsAboveTheirLimitsAreAskedAgainAndEscAbandons) {
    std::size_t bellsBefore = 0, bellsAfterRefusal = 0;
    // The steps are handed to the station's constructor but need its bell count, so they reach it
    // through this pointer. It is set after construction and before run, which is when the steps
    // are carried out.
    LinkStation* sp = nullptr;
    LinkStation s(callSignOne({
        when(connectedReady, {"F5"}),
        when(shows(17, 5, "   Enter any time offset"),
             [&](platform::Machine& m) {
                 // The count is noted before the refused value and again when the prompt is back,
                 // so the difference is the beeps for 13 alone.
                 bellsBefore = sp->bells();
                 test::pressKeys(m, {"\"13\"", "Enter"});
             }),
        when(shows(17, 5, "   Enter any time offset"),
             [&](platform::Machine& m) {
                 bellsAfterRefusal = sp->bells();
                 test::pressKeys(m, {"\"12\"", "Enter"});
             }),
        when(connectedReady, {"F6"}),
        when(shows(17, 5, "   Enter desired temperature offset"), {"\"12\"", "Enter"}),
        when(shows(17, 5, "   Enter desired temperature offset"), {"\"x\"", "Enter"}),
        when(shows(17, 5, "   Enter desired temperature offset"), {"Esc"}),
        when(connectedReady, {"F10"}),
        leave(),
    }));
    sp = &s;
    s.directory({"555-0101"});
    s.run();
    // Three steps to connect, eight here and the leave step make twelve. Fewer would mean that a
    // screen waited for did not appear.
    EXPECT_EQ(s.stepsTaken(), 12u);
    // 13 beeps and is asked again; 12 is the most the clock takes (09:30 becomes 21:30).
    EXPECT_EQ(bellsAfterRefusal - bellsBefore, 1u);
    EXPECT_NE(s.tap.sent.find("CL 12/22/26 21:3"), std::string::npos);
    EXPECT_EQ(count(s.tap.sent, "CL "), 1u);
    // The temperature refuses 12 and x; ESC abandons without a command.
    EXPECT_EQ(s.tap.sent.find("OL "), std::string::npos);
}

TEST(ConnectedMenu, BusyAndUnansweredNumbersSayWhyAndStayOnTheScreen) {
    struct Case {
        const char* number;
        const char* text;
    };
    // The station asks for the X0 result set, in which a modem reports a busy line as NO CARRIER.
    const Case cases[] = {{"555-0102", "Selected sign not answering   "},
                          {"555-0103", "Selected sign not answering   "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        sign::VirtualLineSettings settings;
        // These lists hold the number as it is dialled, without the dash of the directory entry.
        settings.busyNumbers = {"5550102"};
        settings.unansweredNumbers = {"5550103"};
        std::string status;
        // The step waits for the reason in row 21 while the modem screen is still up, so no leave
        // step is needed: three steps before it and this one make four.
        LinkStation s(callSignOne({when(shows(21, 0, c.text),
                                        [&](platform::Machine& m) {
                                            status = shownRow(m, 21);
                                            test::pressKeys(m, {"Esc", "F10"});
                                        })}),
                      settings);
        s.directory({c.number});
        s.run();
        EXPECT_EQ(s.stepsTaken(), 4u);
        EXPECT_EQ(status.substr(0, std::string(c.text).size()), c.text);
        EXPECT_EQ(s.tap.sent.find('\x08'), std::string::npos);  // never woken
    }
}

// The count set on the sign before the run must come back over the line. It is shown with a comma
// between the thousands and blanks in front, which keeps its last digit in place.
TEST(ConnectedMenu, TheCountShowsRightAligned) {
    std::string countRow;
    LinkStation* sp = nullptr;
    LinkStation s(callSignOne({
        when(connectedReady, {"F8"}),
        when(shows(0, 14, "---- SPECIAL USER FUNCTIONS ----"),
             [&](platform::Machine& m) {
                 countRow = shownRow(m, 4);
                 test::pressKey(m, "Esc");
             }),
        when(connectedReady, {"F10"}),
        leave(),
    }));
    sp = &s;
    s.directory({"555-0101"});
    // Must come before run, because the count is fetched when the F8 screen opens.
    s.dialled("5550101").setUserCount(12345);
    s.run();
    EXPECT_EQ(countRow.substr(0, 46), "       Current user count value -     12,345  ");
    (void)sp;
}

TEST(ConnectedMenu, ANakStormEndsInTheLinkFailurePathWithoutGo) {
    sign::VirtualLineSettings settings;
    // 20 is more than the ten NAKs that end a frame, so the first block cannot get through.
    settings.nakFirstTries = 20;
    std::string status;
    LinkStation s(callSignOne({
                      when(connectedReady, {"F1"}),
                      when(shows(21, 0, kLinkFailure),
                           [&](platform::Machine& m) {
                               status = shownRow(m, 21);
                               test::pressKeys(m, {"Esc", "F10"});
                           }),
                  }),
                  settings);
    s.directory({"555-0101"});
    // F1 needs data to send: a sequence that names HELLO and the message file of that name. The
    // lengths are given because a string built from the bare literal would end at the zero byte.
    s.writeFile("SEQUENCE/12250830.S01", std::string("HELLO\0", 6));
    s.writeFile("MESSAGE/HELLO.MSG", std::string("\x97HELLO\x80", 7));
    s.run();
    EXPECT_EQ(s.stepsTaken(), 5u);
    EXPECT_EQ(status.substr(0, kLinkFailure.size()), kLinkFailure);
    // A normal end sends GO as its last command; after a link failure the call is dropped without
    // it.
    EXPECT_EQ(s.tap.sent.find("GO\r"), std::string::npos);
    // Ten tries of the first block, then nothing more of that frame.
    EXPECT_EQ(count(s.tap.sent, std::string("\x01\x01\xFE", 3)), 10u);
}

}  // namespace connected_menu_test
}  // namespace gm::comm

namespace gm::comm {
namespace connected_menu_test {

TEST(SerialScreen, SignNumbersOtherThanOneOrTwoAreRefusedAndTwoNeedsTheSecondPort) {
    struct Case {
        const char* tail;
        const char* typed;
        bool connects;
    };
    // Sign 2 appears twice: it is refused when the program is started with /1 and connects without
    // it. 0 and 3 are refused on either side of the accepted range.
    const Case cases[] = {
        {"", "0", false}, {"", "3", false}, {"/1", "2", false}, {"", "2", true}, {"", "1", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tail) + " sign " + c.typed);
        bool connected = false;
        std::size_t bellsBefore = 0, bellsAfter = 0;
        LinkStation* sp = nullptr;
        const auto serial = shows(0, 30, "SERIAL COMMUNICATIONS");
        LinkStation s({test::pastLogo(), when(shows(0, 28, "GLOWMARQUEE CONTROL MENU"), {"F5"}),
                       when(serial, {"F9"}),
                       when(shows(3, 5, "Enter sign number or ESC to exit -"),
                            [&](platform::Machine& m) {
                                // Noted before the digit is typed, so the single beep checked at
                                // the end covers both the digit and Enter.
                                bellsBefore = sp->bells();
                                test::pressKey(m, c.typed);
                            }),
                       when(shows(3, 5, "Enter sign number or ESC to exit -"), {"Enter"}),
                       when(
                           [&](platform::Machine& m) {
                               // Takes either outcome. The serial screen already shows while the
                               // prompt is up, so it counts as a refusal just when a beep has been
                               // added; without that test the step could fire before the number
                               // was judged.
                               return connectedReady(m) ||
                                      (serial(m) && m.video().displayPage() == 0 &&
                                       sp->bells() > bellsBefore);
                           },
                           [&](platform::Machine& m) {
                               connected = connectedReady(m);
                               bellsAfter = sp->bells();
                               // F10 ends a connection and Esc leaves the prompt. Both lead back
                               // to the serial screen, where the last step waits.
                               test::pressKey(m, connected ? "F10" : "Esc");
                           }),
                       when(serial, {"Esc", "F10"})},
                      {}, 1);
        sp = &s;
        s.run(c.tail);
        EXPECT_EQ(connected, c.connects);
        if (!c.connects) {
            EXPECT_EQ(bellsAfter - bellsBefore, 1u);
            EXPECT_EQ(s.tap.sent.find('\x16'), std::string::npos);  // no SYN: no port was used
        }
    }
}

}  // namespace connected_menu_test
}  // namespace gm::comm
