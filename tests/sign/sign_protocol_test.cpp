// A virtual sign against the station's commands and load frames.

#include <gtest/gtest.h>

#include "sign_fixture.h"

namespace gm::sign::test {
namespace {

// The fixture has already sent one SYN and thrown away whatever came back, so both answers here
// belong to the bytes sent in this test.
TEST(VirtualSign, AnswersWakeUpAndSyn) {
    SignOnCable s;
    EXPECT_EQ(s.exchange("\x08"), kAck);
    EXPECT_EQ(s.exchange("\x16"), "\x16");
}

TEST(VirtualSign, StatusHasTheCharactersTheStationReads) {
    SignOnCable s;
    std::string empty = s.exchange("AI\r");
    // The checks below read fixed columns. The version text ends at 39 + 4 = 43 and the closing
    // BEL and CR add two more, so a shorter answer must stop the test here.
    ASSERT_GE(empty.size(), 45u) << shown(empty);
    EXPECT_EQ(empty.substr(empty.size() - 2), "\x07\r");
    EXPECT_TRUE(std::string("NSRP").find(empty[0]) == std::string::npos) << "operating";
    EXPECT_NE(empty[9], 'W') << "off: holds nothing to show";
    EXPECT_EQ(empty[15], 'S') << "from its (empty) schedule";
    EXPECT_EQ(empty.substr(39, 4), "1.00");

    // The message goes first so that the sequence naming it has something to show. The station
    // clock is fixed at 10:30, so the exchanges of the test do not move the sign past another
    // entry.
    s.load(messagePayload("HELLO"));
    s.load(sequencePayload("$ON_0700.S01", "HELLO"));
    std::string on = s.exchange("AI\r");
    EXPECT_EQ(on[9], 'W') << "10:30: the ON sequence of 07:00 runs";
    EXPECT_EQ(on[15], 'S');
    // An OFF sequence carries no message names. Its 10:00 is later than the 07:00 of the ON
    // sequence and already past at 10:30, so it is the entry in force.
    s.load(sequencePayload("$OFF1000.S01", ""));
    EXPECT_NE(s.exchange("AI\r")[9], 'W') << "the OFF sequence of 10:00 made it dark";
    // The immediate form: "0" before "$ON_" in the entry.
    const Bytes immediate = Bytes("SL\x01", 3) + entryBytes("$ON_1200.S01", 0x7000, 0x5A8C, '0') +
                            "HELLO" + Bytes(1, '\0') + "\x04";
    EXPECT_EQ(s.finalAnswer(immediate).substr(0, 2), "OK");
    // The schedule alone would leave the sign dark, since 12:00 has not come yet today and the
    // 10:00 OFF is the latest entry. The lit letter can therefore come only from the immediate
    // rule.
    std::string now = s.exchange("AI\r");
    EXPECT_EQ(now[9], 'W') << "runs at once, whatever the schedule";
    EXPECT_EQ(now[15], 'I');
    // A CL starts the sequence checker afresh, as the update does after its sequences.
    EXPECT_EQ(s.exchange("CL 12/24/26 10:30\r"), kAck);
    // The clock was set to the time it already showed, so the change from 'I' to 'S' is due to the
    // command itself and not to a new time. Loading the sequence again brings the immediate run
    // back.
    EXPECT_EQ(s.exchange("AI\r")[15], 'S');
    s.load(immediate);
    EXPECT_EQ(s.exchange("AI\r")[15], 'I');
    EXPECT_EQ(s.exchange("SC\r"), kAck);
    now = s.exchange("AI\r");
    EXPECT_EQ(now[15], 'S');
    // The message is still loaded at this point, but with the sequences cleared by SC nothing
    // calls for it. The schedule letter is 'S' as on an empty sign.
    EXPECT_NE(now[9], 'W') << "no sequence: dark";
}

TEST(VirtualSign, ImmediateSequenceIsRememberedWithTheMemory) {
    TempFolder shared;
    const Bytes immediate = Bytes("SL\x01", 3) + entryBytes("$ON_1200.S01", 0x7000, 0x5A8C, '0') +
                            "HELLO" + Bytes(1, '\0') + "\x04";
    {
        // The first sign lives in its own block so that it is gone before another one opens the
        // same folder, as in a restart.
        SignOnCable s({}, &shared);
        s.load(messagePayload("HELLO"));
        s.load(immediate);
    }
    SignOnCable again({}, &shared);
    // Nothing was loaded into this second sign, so the letter shows that the moment of arrival was
    // kept in the folder along with the sequence itself.
    EXPECT_EQ(again.exchange("AI\r")[15], 'I');
}

TEST(VirtualSign, ClockErrorSetsTheClockOffAtEachCl) {
    const struct {
        int everySign;
        std::map<int, std::int64_t> perSign;
        const char* clock;
    } cases[] = {
        {0, {}, "12/24/26 10:30"},
        {90, {}, "12/24/26 10:31"},
        {90, {{1, -120}}, "12/24/26 10:28"},  // the cabled sign 1's own
        {90, {{2, -120}}, "12/24/26 10:31"},
    };
    for (const auto& c : cases) {
        VirtualLineSettings settings;
        // The settings are filled in before the sign is made because the fixture takes them by
        // value. It then puts in its own folder and station clock but leaves the clock errors as
        // they are.
        settings.clockErrorSeconds = c.everySign;
        settings.clockErrors = c.perSign;
        SignOnCable s(settings);
        EXPECT_EQ(s.exchange("CI\r").substr(0, 14), "12/24/26 10:30") << "not set yet";
        EXPECT_EQ(s.exchange("CL 12/24/26 10:30\r"), kAck);
        // An error of 90 seconds turns 10:30:00 into 10:31:30, shown as 10:31 because the answer
        // has no seconds. With both errors given, -120 is used in place of 90 and gives 10:28.
        EXPECT_EQ(s.exchange("CI\r").substr(0, 14), c.clock) << c.everySign;
    }
}

TEST(VirtualSign, ClockIsSetAndKeptAsAnOffset) {
    SignOnCable s;
    EXPECT_EQ(s.exchange("CI\r").substr(0, 14), "12/24/26 10:30")
        << "follows the station until set";
    EXPECT_EQ(s.exchange("CL 02/28/05 23:59\r"), kAck);
    // The fixed station clock makes this exact: the sign keeps the distance between the two times,
    // so without station time passing it still shows 23:59 after the exchange.
    EXPECT_EQ(s.exchange("CI\r").substr(0, 14), "02/28/05 23:59");
    EXPECT_EQ(s.exchange("OL -3\r"), kAck);
    std::string ci = s.exchange("CI\r");
    EXPECT_EQ(ci, "02/28/05 23:59 TEMP -3\x07\r");
    // The refused forms cover a month of 13, a day February lacks, hour 24, fields without their
    // leading zeros, a temperature offset of two digits and one without its sign.
    for (const char* bad : {"CL 13/01/05 00:00\r", "CL 02/30/05 00:00\r", "CL 01/01/05 24:00\r",
                            "CL 1/1/05 0:00\r", "OL +10\r", "OL 3\r"})
        EXPECT_EQ(s.exchange(bad), kNak) << bad;
    EXPECT_EQ(s.exchange("CL 02/29/04 12:00\r"), kAck) << "2004 is a leap year";
}

TEST(VirtualSign, UserCountAndSecondStatusLine) {
    SignOnCable s;
    EXPECT_EQ(s.exchange("PL 1234\r"), kAck);
    std::string ui = s.exchange("UI\r");
    // The count starts at the third character and is filled with zeros to eight digits. This is
    // also why the nine-digit number below is refused.
    EXPECT_EQ(ui.substr(2, 8), "00001234");
    EXPECT_EQ(s.exchange("PL 123456789\r"), kNak);
    EXPECT_EQ(s.exchange("PL \r"), kNak);
    std::string ti = s.exchange("TI\r");
    std::size_t dot = ti.find('.');
    ASSERT_NE(dot, std::string::npos);
    // The first full stop must come by column 74 and be followed by nothing but BEL and CR, so the
    // text before it may not contain one of its own.
    EXPECT_LE(dot, 74u);
    EXPECT_EQ(ti.substr(dot + 1), "\x07\r");
}

TEST(VirtualSign, UnknownOrMalformedCommandsAreRefused) {
    SignOnCable s;
    // Commands must match to the letter: lower case, a trailing letter and trailing blanks are
    // refused. 100 and 201 lie just outside the graphic numbers 101 to 200, and "1O1" has a letter
    // O in the middle.
    for (const char* bad :
         {"XX\r", "ai\r", "AIX\r", "PC 100\r", "PC 201\r", "PC 1O1\r", "\r",
          "AI                                                                    \r"})
        EXPECT_EQ(s.exchange(bad), kNak) << shown(bad);
    // Overlong input gets a single NAK once the CR arrives. An answer at some length limit along
    // the way would show up here as extra bytes.
    EXPECT_EQ(s.exchange(std::string(10'000, 'A') + "\r"), kNak);
    EXPECT_EQ(s.exchange("GO\r"), "") << "no answer is read";
    EXPECT_EQ(s.exchange("AC\r"), kAck) << "the sign still listens";
}

TEST(VirtualSign, ChecksEveryBlock) {
    SignOnCable s;
    std::string payload = messagePayload("LONG", std::string(300, 'X'));
    auto blocks = frameBlocks(payload);
    // The payload is 3 + 18 + 1 + 300 + 1 + 1 = 324 bytes, which takes three blocks of 128, the
    // last one padded.
    ASSERT_EQ(blocks.size(), 3u);
    // Flips one bit of one byte and leaves the sum as it was. In a block, byte 0 is the start
    // mark, 1 the number, 2 its complement, 3 to 130 the data, and 131 and 132 the sum with its
    // low byte first.
    auto corrupt = [](std::string b, std::size_t at) {
        b[at] = static_cast<char>(b[at] ^ 0x20);
        return b;
    };
    // STX opens the frame once. The refusals that follow do not close it, so the blocks after this
    // one are sent without another STX.
    EXPECT_EQ(s.exchange("\x02" + corrupt(blocks[0], 50)), kNak) << "payload changed";
    EXPECT_EQ(s.exchange(corrupt(blocks[0], 131)), kNak) << "sum";
    EXPECT_EQ(s.exchange(corrupt(blocks[0], 2)), kNak) << "complement";
    EXPECT_EQ(s.exchange(blocks[1]), kNak) << "block 2 before block 1";
    EXPECT_EQ(s.exchange(blocks[0]), kAck) << "block 1 again, no STX";
    // The sign has to accept a block it already has, or a station that missed the ACK could not go
    // on. It must not add the data again, which the byte count at the end of the test confirms.
    EXPECT_EQ(s.exchange(blocks[0]), kAck) << "block 1 repeated: its ACK was lost";
    EXPECT_EQ(s.exchange(blocks[1]), kAck);
    EXPECT_EQ(s.exchange(blocks[2]), kAck);
    std::string done = s.exchange("\x04");
    EXPECT_EQ(done.substr(0, 2), "OK") << shown(done);
    EXPECT_EQ(done.substr(done.size() - 2), "\x07\r");
    std::string mi = s.exchange("MI\r");
    EXPECT_NE(mi.find("LONG"), std::string::npos);
    // 302 is the 300 characters plus the mode and end codes. Had block 1 been stored twice, 128
    // more bytes would be counted.
    EXPECT_NE(mi.find("302 BYTES"), std::string::npos)
        << shown(mi) << ": the repeated block stored once";
}

TEST(VirtualSign, ABlockCutShortIsRefusedAfterAPause) {
    SignOnCable s;
    auto blocks = frameBlocks(messagePayload("HELLO"));
    // Drives the wire directly because exchange waits two seconds and would hide when the answer
    // came. Sixty bytes leave the block unfinished.
    s.wire().send("\x02" + blocks[0].substr(0, 60));
    s.wire().wait(900 * kMs);
    EXPECT_EQ(s.wire().take(), "");
    s.wire().wait(200 * kMs);
    // There is silence after 900 ms and a NAK by 1100 ms, so the pause that ends a block is about
    // one second. The frame stays open, and block 1 is then sent whole without a new STX.
    EXPECT_EQ(s.wire().take(), kNak);
    EXPECT_EQ(s.exchange(blocks[0]), kAck);
    EXPECT_EQ(s.exchange("\x04").substr(0, 2), "OK");
}

TEST(VirtualSign, FrameWithEotOnByte128HasItsZeroBlock) {
    SignOnCable s;
    // 3 + 18 + 1 + content + 1 + EOT = 128
    std::string payload = messagePayload("EDGE", std::string(128 - 24, 'E'));
    // The case needs exactly 128 bytes. One fewer and the payload would fit one block with a zero
    // of padding, with no second block to test.
    ASSERT_EQ(payload.size(), 128u);
    auto answers = s.load(payload);
    // Two blocks and the closing EOT give three answers. The second block holds zeros alone, and
    // the sign must acknowledge it without taking it for message text.
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0], kAck);
    EXPECT_EQ(answers[1], kAck);
    EXPECT_EQ(answers[2].substr(0, 2), "OK");
}

TEST(VirtualSign, FramesThatDoNotParseGetAnErrorText) {
    struct Case {
        const char* name;
        std::string payload;
    };
    std::string noEnd = messagePayload("A");
    // The payload ends in the end code and then EOT, so the byte to remove is the last but one.
    noEnd.erase(noEnd.size() - 2, 1);  // the 80h
    std::string badMode = messagePayload("A");
    // Index 21 is the first byte after the 3-byte type header and the 18-byte entry, which is
    // where the mode code stands.
    badMode[21] = 'x';
    const Case cases[] = {
        {"unknown type", std::string("XL\x01", 3) + std::string(40, 'A') + "\x04"},
        {"message name not a message's", std::string("ML\x01", 3) + entryBytes("A.SEQ") +
                                             "\x97"
                                             "A\x80\x04"},
        {"message name with a path", std::string("ML\x01", 3) + entryBytes("../X.MSG") +
                                         "\x97"
                                         "A\x80\x04"},
        {"no end code", noEnd},
        {"bad mode code", badMode},
        {"sequence name", sequencePayload("../../etc/pa", "A")},
        {"sequence names", sequencePayload("$ON_0700.S01", "A;B")},
        {"sequence without its NUL", std::string("SL\x01", 3) + entryBytes("$ON_0700.S01") + "A,B"},
        {"graphic number", graphicPayload(100, 1, 8, 7)},
        {"graphic height", graphicPayload(101, 1, 8, 8)},
        {"graphic too large", graphicPayload(101, 50, 128, 24)},
        {"graphic cut short", graphicPayload(101, 1, 8, 7).substr(0, 40) + "\x04"},
    };
    // One sign takes all the bad frames in turn, so a refused frame must also leave it ready for
    // the next. Its tables can then be checked once for anything left behind.
    SignOnCable s;
    for (const Case& c : cases) {
        std::string answer = s.finalAnswer(c.payload);
        // The length is checked first because the last three characters are cut from the end of
        // the answer.
        ASSERT_GE(answer.size(), 3u) << c.name;
        EXPECT_NE(answer.substr(0, 2), "OK") << c.name;
        EXPECT_EQ(answer.substr(answer.size() - 3), ".\x07\r") << c.name << ": " << shown(answer);
    }
    EXPECT_EQ(s.exchange("MI\r"), "<END OF MESSAGE TABLE>\x07\r");
    EXPECT_EQ(s.exchange("GI\r"), "<END OF GRAPHIC TABLE>\x07\r");
    // "../../etc/pa" fills the 12-character name field exactly. Followed from direct-1/sequences,
    // it would lead to an etc folder right inside the fixture's own folder.
    EXPECT_FALSE(std::filesystem::exists(s.folder().path() / "etc"));
}

TEST(VirtualSign, GraphicTableInTheLineFormTheStationParses) {
    SignOnCable s;
    EXPECT_EQ(s.finalAnswer(graphicPayload(150, 2, 16, 16, 0x5A8C, 14, 3)).substr(0, 2), "OK");
    EXPECT_EQ(s.finalAnswer(graphicPayload(101, 1, 8, 7, 0x3021, 0, 59)).substr(0, 2), "OK");
    // The lines come in order of number although 150 was loaded first. The last field is hour and
    // minute as two hex bytes: 14:03 gives 0E03 and 00:59 gives 003B.
    EXPECT_EQ(s.exchange("GI\r"), "101 3021 003B\r150 5A8C 0E03\r<END OF GRAPHIC TABLE>\x07\r");
    EXPECT_EQ(s.exchange("PC 150\r"), kAck);
    EXPECT_EQ(s.exchange("PC 199\r"), kAck) << "clearing an absent graphic is no error";
    EXPECT_EQ(s.exchange("GI\r"), "101 3021 003B\r<END OF GRAPHIC TABLE>\x07\r");
    EXPECT_EQ(s.exchange("GC\r"), kAck);
    EXPECT_EQ(s.exchange("GI\r"), "<END OF GRAPHIC TABLE>\x07\r");
}

TEST(VirtualSign, TablesAndTheirClearCommands) {
    SignOnCable s;
    s.load(messagePayload("B_2"));
    s.load(messagePayload("A1", "NEW TEXT"));
    s.load(sequencePayload("12250830.S03", "WELCOME,SALE_1,CLOCK"));
    // Messages are listed by name, not by time of loading. Sizes include the mode and end codes,
    // so "NEW TEXT" counts 8 + 2 = 10 and "HELLO" 5 + 2 = 7. The default words 0x5A8C and 0x7000
    // read as 04/12/25 and 14:00.
    EXPECT_EQ(s.exchange("MI\r"),
              "A1       04/12/25 14:00  10 BYTES\rB_2      04/12/25 14:00   7 BYTES\r<END OF "
              "MESSAGE TABLE>\x07\r");
    EXPECT_EQ(s.exchange("SI\r"),
              "12250830.S03 WELCOME,SALE_1,CLOCK\r<END OF SEQUENCE TABLE>\x07\r");
    EXPECT_EQ(s.finalAnswer(sequencePayload("$SUN2359.S01", "")).substr(0, 2), "OK")
        << "a sequence without data";
    s.load(messagePayload("A1", "X"));
    EXPECT_NE(s.exchange("MI\r").find("A1       04/12/25 14:00   3 BYTES"), std::string::npos)
        << "replaced";
    EXPECT_EQ(s.exchange("MC\r"), kAck);
    EXPECT_EQ(s.exchange("MI\r"), "<END OF MESSAGE TABLE>\x07\r");
    EXPECT_EQ(s.exchange("AC\r"), kAck);
    EXPECT_EQ(s.exchange("SI\r"), "<END OF SEQUENCE TABLE>\x07\r");
}

TEST(VirtualSign, LimitsOfASign) {
    SignOnCable s;
    for (int i = 0; i < 64; ++i)
        ASSERT_EQ(s.finalAnswer(messagePayload("M" + std::to_string(i))).substr(0, 2), "OK");
    // M0 to M63 fill all 64 places, so this is the 65th name. The next load reuses M7 and
    // succeeds, which shows that the limit is on entries and not on loads.
    std::string full = s.finalAnswer(messagePayload("M64"));
    EXPECT_EQ(full, "ERROR - TABLE FULL.\x07\r");
    EXPECT_EQ(s.finalAnswer(messagePayload("M7", "AGAIN")).substr(0, 2), "OK")
        << "replacing needs no new entry";
    // Clears the messages first so that they cannot count towards the memory the graphics are
    // about to fill.
    EXPECT_EQ(s.exchange("MC\r"), kAck);
    // 3,000 data bytes a graphic: ten fit in 32 KB, the eleventh does not.
    for (int n = 101; n < 111; ++n)
        ASSERT_EQ(s.finalAnswer(graphicPayload(n, 25, 40, 24)).substr(0, 2), "OK") << n;
    // A graphic here has 25 * 40 * ((24 + 1) / 8) = 3000 data bytes. Ten make 30000, and an
    // eleventh would reach 33000, past 32768.
    EXPECT_EQ(s.finalAnswer(graphicPayload(111, 25, 40, 24)), "ERROR - MEMORY FULL.\x07\r");
}

TEST(VirtualSign, MemorySurvivesARestart) {
    TempFolder shared;
    {
        SignOnCable s({}, &shared);
        s.load(messagePayload("KEPT"));
        s.load(sequencePayload("$MON0900.S01", "KEPT"));
        s.load(graphicPayload(120, 1, 8, 7));
        EXPECT_EQ(s.exchange("CL 01/02/27 03:04\r"), kAck);
        EXPECT_EQ(s.exchange("PL 42\r"), kAck);
    }
    SignOnCable again({}, &shared);
    EXPECT_NE(again.exchange("MI\r").find("KEPT "), std::string::npos);
    EXPECT_NE(again.exchange("SI\r").find("$MON0900.S01 KEPT"), std::string::npos);
    EXPECT_EQ(again.exchange("GI\r").substr(0, 14), "120 5A8C 0E03\r");
    // The clock comes back from the folder as set, not as the station's 12/24/26. The minute is
    // the same because the station clock returns one fixed time to both signs.
    EXPECT_EQ(again.exchange("CI\r").substr(0, 14), "01/02/27 03:04");
    EXPECT_EQ(again.exchange("UI\r").substr(2, 8), "00000042");
    EXPECT_EQ(again.exchange("AI\r")[15], 'S');
    EXPECT_TRUE(std::filesystem::exists(shared.path() / "direct-1" / "messages" / "KEPT.MSG"));
}

TEST(VirtualSign, DamagedFilesAreLeftAloneAndIgnored) {
    TempFolder shared;
    // The files must be in place before the sign is made, as it starts with what the folder holds.
    shared.write("direct-1/messages/BAD.MSG", "not a message");
    // This file is well formed, with entry, mode code, text and end code. What rules it out is the
    // name inside, NAME.MSG, which differs from the file's own name.
    shared.write("direct-1/messages/OTHER.MSG", entryBytes("NAME.MSG") +
                                                    "\x97"
                                                    "A\x80");
    shared.write("direct-1/sign.txt", "clock_offset_seconds=banana\nuser_count=-5\n");
    SignOnCable s({}, &shared);
    EXPECT_EQ(s.exchange("MI\r"), "<END OF MESSAGE TABLE>\x07\r");
    // The unreadable count falls back to zero, and the sign starts and answers all the same.
    EXPECT_EQ(s.exchange("UI\r").substr(2, 8), "00000000");
    EXPECT_EQ(shared.read("direct-1/messages/BAD.MSG"), "not a message");
}

}  // namespace
}  // namespace gm::sign::test

namespace gm::sign::test {
namespace {

// A folder that cannot be made (a file stands in its place): the sign says so and keeps nothing.
TEST(VirtualSign, MemoryThatCannotBeWrittenIsReported) {
    TempFolder dir;
    dir.write("blocked", "a file, not a folder");
    VirtualLineSettings settings;
    // The fixture would put its own folder in place of this one, so the network and the wire are
    // set up by hand here.
    settings.signsFolder = dir / "blocked";
    settings.stationSeconds = [] { return kStationNow; };
    VirtualSignNetwork network(settings);
    Wire w(network, 1, 9600);
    w.send("\x16");
    w.wait(kSecond);
    w.take();
    bool first = true;
    for (const std::string& b : frameBlocks(messagePayload("LOST"))) {
        w.send(first ? "\x02" + b : b);
        first = false;
        w.wait(kSecond);
        // Blocks are acknowledged as they pass their checks. The fault shows up only after the
        // EOT, when the complete message has to be stored.
        EXPECT_EQ(w.take(), kAck);
    }
    w.send("\x04");
    w.wait(kSecond);
    EXPECT_EQ(w.take(), "ERROR - SIGN MEMORY FAULT.\x07\r");
    auto notices = w.line().takeNotices();
    // The sign reports the failed store once on the station's side too, with its own name and the
    // path, besides the error text on the line.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(
        notices[0].find("virtual sign direct-1: memory not kept: " + (dir / "blocked").string()),
        std::string::npos)
        << notices[0];
    w.send("MI\r");
    w.wait(kSecond);
    // A message that could not be written is not held in memory either, so the table agrees with
    // the answer the station got.
    EXPECT_EQ(w.take(), "<END OF MESSAGE TABLE>\x07\r");
    w.send("CL 01/01/27 00:00\r");
    w.wait(kSecond);
    EXPECT_EQ(w.take(), kNak);
    w.send("CI\r");
    w.wait(kSecond);
    EXPECT_EQ(w.take().substr(0, 14), "12/24/26 10:30") << "a refused clock is not kept";
    // The sign must not replace or change the file that stands where its folder should be.
    EXPECT_EQ(dir.read("blocked"), "a file, not a folder");
}

}  // namespace
}  // namespace gm::sign::test
