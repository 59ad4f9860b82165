// The sign's status lines from its "AI", "CI" and "TI" replies.

#include <gtest/gtest.h>

#include "comm/protocol.h"
#include "link_fixture.h"

namespace gm::comm {
namespace {

// Makes the finished reply that the status functions take: BEL closes the text and CR ends the
// reply. t must hold no BEL, ACK or NAK, which would end the text early.
SignReply text(std::string_view t) {
    ReplyReader r;
    for (char c : t) r.feed(static_cast<std::uint8_t>(c));
    r.feed(BEL);
    r.feed(CR);
    return r.reply();
}

// resize() also cuts a string longer than STATUS_WIDTH, so the result has exactly that width.
std::string padded(std::string s) {
    s.resize(STATUS_WIDTH, ' ');
    return s;
}

//                                  0         1         2         3         4
//                                  0123456789012345678901234567890123456789012
const std::string_view kOnSchedule = "X........W.....S";
const std::string_view kError = "N..................LOC-12345...........R2.1";

TEST(StatusLines, FromTheAiReply) {
    struct Row {
        std::string_view ai;
        std::string text;
        bool error;
    };
    // A first letter P gives the POWER text even with the W and S of the schedule row. With X,
    // capital W and S give ON from SCHEDULE and small ones OFF IMMEDIATE, as does an empty reply.
    // Error lines show nine characters of location and four of revision, so REV4xx becomes REV4,
    // with blanks where the reply is too short. They come back padded; the others do not, because
    // the clock is still to be added.
    const Row rows[] = {
        {kOnSchedule, "ON \"OPERATING\" from SCHEDULE ", false},
        {"X........w.....s", "OFF \"OPERATING\" IMMEDIATE     ", false},
        {"P........W.....S", "in \"POWER\" mode ", false},
        {"", "OFF \"OPERATING\" IMMEDIATE     ", false},
        {kError, padded(" MEMORY error (NMI) detected   - Rev R2.1 - location - LOC-12345"), true},
        {"S", padded(" STACK overflow error detected - Rev      - location -          "), true},
        {std::string_view("R..................LOCATION9...........REV4xx"),
         padded(" RESTART (0FFH) error detected - Rev REV4 - location - LOCATION9"), true},
    };
    for (const Row& r : rows) {
        AiStatus s = statusFromAi(text(r.ai));
        EXPECT_EQ(s.text, r.text) << r.ai;
        EXPECT_EQ(s.error, r.error) << r.ai;
    }
}

TEST(StatusLines, ClockAndSecondLine) {
    // The clock takes the first 14 characters, blank-filled when short: "06/17" gets nine spaces
    // before the period.
    EXPECT_EQ(statusWithClock("in \"POWER\" mode ", text("06/17/05 13:45 and more")),
              padded("in \"POWER\" mode 06/17/05 13:45."));
    EXPECT_EQ(statusWithClock("ON ", text("06/17")), padded("ON 06/17         ."));
    // The second line runs through the first period, or to the end without one, and stops at 75
    // characters, so the period after 100 Ls is lost.
    EXPECT_EQ(secondLineFromTi(text("TEMP 21C. REST")), padded("TEMP 21C."));
    EXPECT_EQ(secondLineFromTi(text("NO STOP")), padded("NO STOP"));
    EXPECT_EQ(secondLineFromTi(text(std::string(100, 'L') + ".")), std::string(75, 'L'));
}

TEST(StatusLines, ClockField) {
    EXPECT_EQ(clockFromCi(text("06/17/05 13:45 TEMP +2")), "06/17/05 13:45");
    EXPECT_EQ(clockFromCi(text("06/17")), "06/17         ");
}

// The three commands over the line, and an error reply that skips CI and TI.
TEST(StatusLines, ComposedOverTheLink) {
    test::LinkStation station('S');
    auto& line = station.line(0x2F8);
    std::string command;
    bool memoryError = false;
    line.onByte = [&](test::ScriptedLine& l, std::uint8_t b) {
        command.push_back(static_cast<char>(b));
        if (b != CR) return;
        if (command == "AI\r") l.answer(std::string(memoryError ? kError : kOnSchedule) + "\a\r");
        if (command == "CI\r") l.answer("12/29/26 09:31\a\r");
        if (command == "TI\r") l.answer("SIGN 3 AT MAIN ST. OK\a\r");
        // Without this the next command would be added to the last and match nothing.
        command.clear();
    };
    StatusLines lines;
    bool ok = false, errorOk = false;
    StatusLines afterError;
    station.run([&] {
        ok = composeStatusLines(lines);
        // Seeded with the first result, since an empty second line could not show whether the
        // error call kept it.
        afterError = lines;
        memoryError = true;
        errorOk = composeStatusLines(afterError);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(lines.status, padded("ON \"OPERATING\" from SCHEDULE 12/29/26 09:31."));
    EXPECT_EQ(lines.secondLine, padded("SIGN 3 AT MAIN ST."));
    // A sign that reports its own error has still answered, so the call succeeds.
    EXPECT_TRUE(errorOk);
    EXPECT_EQ(afterError.status,
              padded(" MEMORY error (NMI) detected   - Rev R2.1 - location - LOC-12345"));
    EXPECT_EQ(afterError.secondLine, lines.secondLine) << "an error keeps the second line";
    EXPECT_EQ(line.sent(), "AI\rCI\rTI\rAI\r");
}

TEST(StatusLines, ANakFailsTheLink) {
    test::LinkStation station('S');
    station.line(0x2F8).onByte = [](test::ScriptedLine& l, std::uint8_t b) {
        if (b == CR) l.answer(NAK);
    };
    StatusLines lines;
    bool ok = true;
    station.run([&] { ok = composeStatusLines(lines); });
    EXPECT_FALSE(ok);
    // The command is not sent again after the NAK, and CI and TI are not tried.
    EXPECT_EQ(station.line(0x2F8).sent(), "AI\r");
}

}  // namespace
}  // namespace gm::comm
