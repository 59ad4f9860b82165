// Update sign data against a virtual sign, checked by the bytes on the line: what is cleared,
// what is framed and how often, the graphic pass by stamps, warnings, failures; and send
// immediate's refusal that still ends the link.

#include <gtest/gtest.h>

#include "comm/transmission.h"
#include "console/console.h"
#include "frame/startup.h"
#include "link_station.h"
#include "store/directory_entry.h"
#include "test_support/graphic_files.h"

namespace gm::comm {
namespace update_test {

using test::LinkStation;
using test::shownRow;
using test::shows;
using test::showsAnywhere;
using test::WaitStep;
using test::when;

// Needs the shown page, the menu line and an entirely blank row 17. That row also carries the
// sign's replies, such as the "STORED" text waited for further down, so the next key is held back
// until they are gone.
bool connectedReady(platform::Machine& m) {
    return m.video().displayPage() == 1 &&
           shownRow(m, 15).find("F10 - Terminate update request") != std::string::npos &&
           shownRow(m, 17) == std::string(80, ' ');
}
const auto kModemScreen = shows(0, 30, "MODEM COMMUNICATIONS");

// The search resumes one byte after each hit, so overlapping matches would count separately. The
// needle must not be empty.
std::size_t count(const std::string& haystack, const std::string& needle) {
    std::size_t n = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1))
        ++n;
    return n;
}
// Takes ints so that values above 0x7F and zeros can be listed directly; a string built from a
// plain literal would end at the first zero.
std::string bytes(std::initializer_list<int> b) {
    std::string s;
    for (int v : b) s.push_back(static_cast<char>(v));
    return s;
}
// The opening bytes of a message frame, and of a sequence frame below. Counting them in the sent
// bytes counts frames, and a first block sent again would add to the count.
const std::string kMessageFrame = bytes({0x01, 0x01, 0xFE}) + "ML\x01";
const std::string kSequenceFrame = bytes({0x01, 0x01, 0xFE}) + "SL\x01";
std::string graphicFrame(int number) {
    // The number is joined on at run time as decimal digits. Written in the same literal, the
    // digits would be drawn into the \x04 escape.
    return bytes({0x01, 0x01, 0xFE}) + "GL\x04" + std::to_string(number);
}

// A station graphic file USERnnn.PIX (one field of 8 columns, 7 dots) saved at the given time.
std::string stationGraphic(int hour, int minute) {
    return test::userGraphicFile({.hour = hour, .minute = minute, .fill = '\x7F'});
}
// What a virtual sign keeps of a graphic it holds (graphics/USERnnn.GL): the GL header fields and
// the column data, stamped 12/01/26 at the given time.
std::string signGraphic(int number, int hour, int minute) {
    // Year since 1980, month and day packed into 16 bits: 46 * 512 + 12 * 32 + 1 = 23937, or
    // 0x5D81, stored below as 0x81, 0x5D.
    const int packed = (2026 - 1980) * 512 + 12 * 32 + 1;
    std::string h = std::to_string(number);
    // The minute comes before the hour, the reverse of this function's parameters.
    h += bytes({packed & 0xFF, packed >> 8, minute, hour});
    h += std::string(20, ' ');
    h += '2';
    // One field, 8 columns, 7 dots. Seven dots fit one byte per column, so 1 * 8 * 1 = 8 data
    // bytes must follow; change these numbers and the data length together.
    h += bytes({1, 0, 8, 0, 7});
    return h + std::string(8, '\x7F');
}

// Connect to sign 1, F1, and leave when the connected screen is back.
std::vector<WaitStep> updateSignOne(std::vector<WaitStep> during = {}) {
    // Four steps stand before `during` and two after it, so a full run takes 6 steps plus those
    // passed in. The stepsTaken checks below rest on this sum.
    std::vector<WaitStep> all{
        test::pastLogo(),
        when(shows(0, 28, "GLOWMARQUEE CONTROL MENU"), {"F5"}),
        when(kModemScreen, {"F9"}),
        when(connectedReady, {"F1"}),
    };
    // Steps are taken strictly in order. One whose screen never appears holds up all later ones,
    // and the run then ends on its time limit with too few steps taken.
    for (auto& s : during) all.push_back(std::move(s));
    all.push_back(when(connectedReady, {"F10"}));
    all.push_back(when(kModemScreen, {"Esc", "F10"}));
    return all;
}

// The bytes after the first status exchange.
std::string afterConnect(const LinkStation& s) {
    // Cuts off what connecting sent, so that its status commands are not mistaken for the
    // update's. With no "TI" the result is empty, which would satisfy a count of 0; tests need
    // some positive check as well.
    const std::size_t at = s.tap.sent.find("TI\r");
    return at == std::string::npos ? std::string() : s.tap.sent.substr(at + 3);
}

void giveMessage(LinkStation& s, const std::string& name, const std::string& text) {
    // Joined at run time, so a text of hex digits, such as the B's of BIG, can't run into the \x97
    // escape.
    s.writeFile("MESSAGE/" + name + ".MSG", "\x97" + text + "\x80");  // panel mode
}
void giveSequence(LinkStation& s, const std::string& fileName, const std::string& names) {
    // The end byte is added as a one-character string because a "\0" literal would add nothing.
    s.writeFile("SEQUENCE/" + fileName, names + std::string(1, '\0'));
}
void prepareFolders(LinkStation& s) {
    for (const char* d : {"MESSAGE", "SEQUENCE", "pictures"})
        std::filesystem::create_directories(s.folder() / d);
    // Only sign 1 gets a number. The hyphen is not dialled, so the virtual sign's memory and its
    // folder under signs/ go by 5550101.
    s.directory({"555-0101"});
}

TEST(UpdateSignData, NoSequenceForTheSignSendsOnlyScAndClearsEveryGraphicItHolds) {
    LinkStation s(updateSignOne());
    prepareFolders(s);
    giveMessage(s, "HELLO", "HELLO");
    giveSequence(s, "12250830.S02", "HELLO");  // another sign's
    s.writeFile("signs/5550101/graphics/USER101.GL", signGraphic(101, 10, 0));
    s.writeFile("signs/5550101/graphics/USER150.GL", signGraphic(150, 10, 0));
    s.run();
    EXPECT_EQ(s.stepsTaken(), 6u);
    const std::string sent = afterConnect(s);
    const std::size_t sc = sent.find("SC\r"), gi = sent.find("GI\r");
    ASSERT_NE(sc, std::string::npos);
    ASSERT_NE(gi, std::string::npos);
    EXPECT_LT(sc, gi);
    EXPECT_EQ(sent.find("MC\r"), std::string::npos);
    // Both searches must land on the same place, which means no "CI" was sent between "SC" and
    // "GI".
    EXPECT_EQ(sent.find("CI\r", sc), sent.find("CI\r", gi));  // no sequence checker either
    EXPECT_EQ(count(sent, kMessageFrame), 0u);
    const std::size_t pc101 = sent.find("PC 101\r"), pc150 = sent.find("PC 150\r");
    EXPECT_NE(pc101, std::string::npos);
    EXPECT_NE(pc150, std::string::npos);
    // The sign is asked which graphics it holds before any is cleared, and they are cleared in
    // rising order of number.
    EXPECT_LT(gi, pc101);
    EXPECT_LT(pc101, pc150);
    EXPECT_TRUE(s.dialled("5550101").graphics().empty());
}

TEST(UpdateSignData, AMessageInTwoSequencesIsFramedOnceAndOnlyUserPictureReferencesCount) {
    LinkStation s(updateSignOne());
    prepareFolders(s);
    // One reference names two pictures: 5 is not a user picture and is ignored, while 105 has to
    // be loaded from USER105.PIX.
    giveMessage(s, "HELLO", "HI [5,105] THERE");
    giveMessage(s, "OTHER", "NO PICTURES [7]");
    giveSequence(s, "12250830.S01", "HELLO,OTHER");
    giveSequence(s, "12260900.S01", "HELLO");
    s.writeFile("pictures/USER105.PIX", stationGraphic(10, 0));
    // Present so that taking [7] for picture 107 would show up as a frame; without the file, a
    // count of 0 would prove nothing.
    s.writeFile("pictures/USER107.PIX", stationGraphic(10, 0));
    s.run();
    EXPECT_EQ(s.stepsTaken(), 6u);
    const std::string sent = afterConnect(s);
    // HELLO is named in both sequences, so framing messages per sequence would give 3.
    EXPECT_EQ(count(sent, kMessageFrame), 2u);  // HELLO, OTHER
    EXPECT_EQ(count(sent, kSequenceFrame), 2u);
    EXPECT_EQ(count(sent, "MC\r"), 1u);
    EXPECT_EQ(count(sent, graphicFrame(105)), 1u);
    EXPECT_EQ(count(sent, graphicFrame(107)), 0u);  // 7 is a built-in picture
    EXPECT_EQ(sent.find("WARNING"), std::string::npos);
    // First positions of each kind, compared pairwise below: sequences cleared, then messages,
    // then messages loaded before the sequences that name them, and graphics last. A missing item
    // is npos, the largest value, and fails the comparison where it stands on the left; the count
    // above covers the last one.
    const std::size_t sc = sent.find("SC\r"), mc = sent.find("MC\r"), ml = sent.find(kMessageFrame),
                      sl = sent.find(kSequenceFrame), cl = sent.find("CL "), gi = sent.find("GI\r"),
                      gl = sent.find(graphicFrame(105));
    EXPECT_LT(sc, mc);
    EXPECT_LT(mc, ml);
    EXPECT_LT(ml, sl);
    EXPECT_LT(sl, cl);
    EXPECT_LT(cl, gi);
    EXPECT_LT(gi, gl);
    const auto& memory = s.dialled("5550101");
    EXPECT_EQ(memory.messages().size(), 2u);
    EXPECT_EQ(memory.sequences().size(), 2u);
    EXPECT_EQ(memory.graphics().count(105), 1u);
}

TEST(UpdateSignData, AGraphicWithTheSignsStampIsNotSentAndAResavedOneIs) {
    struct Case {
        int signHour;
        bool sent;
    };
    // The station's file is stamped 10:00. A sign copy of 10:00 matches and is left alone; one of
    // 9:00 differs and is replaced.
    for (const Case& c : {Case{10, false}, Case{9, true}}) {
        SCOPED_TRACE(c.signHour);
        LinkStation s(updateSignOne());
        prepareFolders(s);
        giveMessage(s, "HELLO", "[105]");
        giveSequence(s, "12250830.S01", "HELLO");
        s.writeFile("pictures/USER105.PIX", stationGraphic(10, 0));
        s.writeFile("signs/5550101/graphics/USER105.GL", signGraphic(105, c.signHour, 0));
        s.run();
        EXPECT_EQ(s.stepsTaken(), 6u);
        const std::string sent = afterConnect(s);
        EXPECT_EQ(count(sent, graphicFrame(105)), c.sent ? 1u : 0u);
        // Holds in both cases: a needed graphic is loaded over the old copy without being cleared
        // first.
        EXPECT_EQ(sent.find("PC 105"), std::string::npos);
    }
}

TEST(UpdateSignData, ANeededGraphicTheStationLacksIsWarnedOfThenClearedFromTheSign) {
    std::string warning;
    std::uint8_t warningColour = 0;
    LinkStation s(
        updateSignOne({when(showsAnywhere("WARNING - PIX 120"), [&](platform::Machine& m) {
            // The row must be copied before the key is pressed, since the program then goes on and
            // the warning does not stay until the end of the run.
            warning = shownRow(m, 21);
            warningColour = m.video().textAttr(1, 21, 0);
            test::pressKey(m, "Space");
        })}));
    prepareFolders(s);
    giveMessage(s, "HELLO", "[120]");
    giveSequence(s, "12250830.S01", "HELLO");
    s.writeFile("signs/5550101/graphics/USER120.GL", signGraphic(120, 10, 0));
    s.run();
    EXPECT_EQ(s.stepsTaken(), 7u);
    const std::string pix = "WARNING - PIX 120 REQUIRED, NO DATA FOUND. PRESS ANY KEY TO CONTINUE.";
    EXPECT_EQ(warning.substr(5, pix.size()), pix);
    // A text attribute: the top bit blinks, background 1 is blue and foreground 15 is bright
    // white.
    EXPECT_EQ(warningColour, 0x9F);
    const std::string sent = afterConnect(s);
    // The sign's own copy goes although HELLO refers to it: only pictures the station can supply
    // count as kept.
    EXPECT_NE(sent.find("PC 120\r"), std::string::npos);
    EXPECT_TRUE(s.dialled("5550101").graphics().empty());
}

TEST(UpdateSignData, AMissingMessageIsWarnedOfWithItsSequencesScheduleAndTheUpdateGoesOn) {
    std::string warning, keyLine;
    std::vector<std::uint8_t> afterKey;  // rows 20-24, column 79, once the update goes on
    LinkStation s(
        updateSignOne({when(showsAnywhere("WARNING - MSG"),
                            [&](platform::Machine& m) {
                                warning = shownRow(m, 21);
                                keyLine = shownRow(m, 23);
                                test::pressKey(m, "Space");
                            }),
                       when(showsAnywhere("LOADING MESSAGE \"HELLO\""), [&](platform::Machine& m) {
                           for (int row = 20; row <= 24; ++row)
                               afterKey.push_back(test::attr(m.video(), row, 79));
                       })}));
    prepareFolders(s);
    giveMessage(s, "HELLO", "HELLO");
    // GONE is named first, so the load of HELLO that the second step waits for shows that the
    // update went past the missing message. The $ON_ name makes the warning say "ON @ 07:00" where
    // a dated file gives month and day.
    giveSequence(s, "$ON_0700.S01", "GONE,HELLO");
    s.run();
    EXPECT_EQ(s.stepsTaken(), 8u);
    // No blinking blue is left below the work area's clear (which stops short of its last cell).
    EXPECT_EQ(afterKey, (std::vector<std::uint8_t>{0x03, 0x03, 0x03, 0x03, 0x07}));
    const std::string msg = "WARNING - MSG \"GONE\" REQUIRED IN SEQ - ON @ 07:00";
    EXPECT_EQ(warning.substr(3, msg.size()), msg);
    EXPECT_EQ(keyLine.substr(13, 41), "NO DATA FOUND. PRESS ANY KEY TO CONTINUE.");
    EXPECT_EQ(count(afterConnect(s), kMessageFrame), 1u);
    EXPECT_EQ(s.dialled("5550101").messages().count("HELLO"), 1u);
}

TEST(UpdateSignData, ANakStormOnOneFrameFailsTheUpdateAndKeepsWhatWasLoaded) {
    sign::VirtualLineSettings settings;
    // With the ten retries seen in the night run's trace, three such blocks use 9 and a fourth
    // would need 12.
    settings.nakFirstTries = 3;  // every block takes four tries: a frame of four blocks fails
    std::string status;
    std::vector<WaitStep> steps{
        test::pastLogo(),
        when(shows(0, 28, "GLOWMARQUEE CONTROL MENU"), {"F5"}),
        when(kModemScreen, {"F9"}),
        when(connectedReady, {"F1"}),
        when(shows(21, 0, "NAK received or Interrupted by user"),
             [&](platform::Machine& m) {
                 status = shownRow(m, 21);
                 test::pressKeys(m, {"Esc", "F10"});
             }),
    };
    LinkStation s(std::move(steps), settings);
    prepareFolders(s);
    giveMessage(s, "SMALL", "SMALL");
    giveMessage(s, "BIG", std::string(460, 'B'));
    // SMALL comes first and is short enough to get through, so it is already stored when BIG runs
    // out of tries.
    giveSequence(s, "12250830.S01", "SMALL,BIG");
    s.run();
    EXPECT_EQ(s.stepsTaken(), 5u);
    // A failed update does not end with "GO", and the sign keeps what it had stored before the
    // failure.
    EXPECT_EQ(s.tap.sent.find("GO\r"), std::string::npos);
    const auto& memory = s.dialled("5550101");
    EXPECT_EQ(memory.messages().count("SMALL"), 1u);
    EXPECT_EQ(memory.messages().count("BIG"), 0u);
}

TEST(UpdateSignData, NoiseBeforeRepliesIsSurvived) {
    sign::VirtualLineSettings settings;
    settings.noiseBeforeReplies = 3;
    // The final replies then do not begin with "OK": each is shown and waits for a key.
    const auto stored = [](platform::Machine& m) {
        return shownRow(m, 17).find(" STORED") != std::string::npos;
    };
    // One pause for the stored message and one for the stored sequence, which makes 6 + 2 = 8
    // steps.
    LinkStation s(updateSignOne({when(stored, {"Space"}), when(stored, {"Space"})}), settings);
    prepareFolders(s);
    giveMessage(s, "HELLO", "HELLO");
    giveSequence(s, "12250830.S01", "HELLO");
    s.run();
    EXPECT_EQ(s.stepsTaken(), 8u);
    EXPECT_EQ(s.dialled("5550101").messages().count("HELLO"), 1u);
    EXPECT_EQ(s.dialled("5550101").sequences().size(), 1u);
}

TEST(SendImmediate, ALineThatDropsMidFrameIsHungUpBeforeTheRetryQuestion) {
    sign::VirtualLineSettings settings;
    settings.dropAfterBytes = 60;  // the wake-up, then the line goes in the middle of the block
    std::string failure;
    // Both start at -1, so if neither step is taken the check below compares -1 with 0 and fails.
    int dropsBefore = -1, dropsAtQuestion = -1;
    // The steps are built before the station they look at exists. They reach it through this
    // pointer, which must be set before the machine runs.
    LinkStation* sp = nullptr;
    LinkStation s(
        {
            test::pastLogo(),
            when(shows(3, 5, "Enter sign number or ESC to exit -"),
                 [&](platform::Machine&) { dropsBefore = sp->tap.dtrDrops; }),
            when(shows(3, 5, "Enter sign number or ESC to exit -"), {"1", "Enter"}),
            when(shows(10, 10, "--- Type F9 to retry, ESC to exit ---"),
                 [&](platform::Machine& m) {
                     failure = shownRow(m, 5);
                     dropsAtQuestion = sp->tap.dtrDrops;
                     test::pressKey(m, "Esc");
                 }),
        },
        settings);
    sp = &s;
    prepareFolders(s);
    giveMessage(s, "HELLO", "HELLO");
    // The machine is driven directly here, and the message table is program-wide, so what an
    // earlier test left in it is cleared first.
    LinkStation::resetStation();
    s.machine().run([] {
        // The start-up must come before the loop, which walks the station's message table. HELLO
        // is the only message, so a single transmission is made.
        frame::runStartUp("");
        for (const store::DirectoryEntry& e : store::messageTable.entries)
            if (store::entryInUse(e)) sendMessageNow(e);
        quitProgram();
    });
    EXPECT_EQ(failure.substr(10, 35), "NAK received or Interrupted by user");
    EXPECT_EQ(dropsAtQuestion, dropsBefore + 1) << "the dead call hung up, not left for a retry";
    EXPECT_EQ(count(s.tap.sent, kMessageFrame), 1u) << "no block sent again after the carrier";
}

TEST(SendImmediate, AnInvalidSignNumberShowsTheErrorAndEscStillSendsGo) {
    std::string error, retry;
    LinkStation* sp = nullptr;
    LinkStation s({
        test::pastLogo(),
        when(shows(3, 5, "Enter sign number or ESC to exit -"), {"\"25\"", "Enter"}),
        when(shows(10, 10, "--- Type F9 to retry, ESC to exit ---"),
             [&](platform::Machine& m) {
                 error = shownRow(m, 5);
                 retry = shownRow(m, 1);
                 test::pressKey(m, "Esc");
             }),
        // endLink's pause looks for keys before "GO" goes: the run ends only after it.
        when([&](platform::Machine&) { return sp->tap.sent.ends_with("GO\r"); },
             [](platform::Machine&) {}),
    });
    sp = &s;
    prepareFolders(s);
    giveMessage(s, "HELLO", "HELLO");
    LinkStation::resetStation();
    s.machine().run([] {
        frame::runStartUp("");
        for (const store::DirectoryEntry& e : store::messageTable.entries)
            if (store::entryInUse(e)) sendMessageNow(e);
        quitProgram();
    });
    // At least 3, not exactly 4: the last step is taken only if the program looks for a key again
    // after "GO" has gone out.
    EXPECT_GE(s.stepsTaken(), 3u);
    EXPECT_EQ(error.substr(10, 41), "Invalid sign number selected ( Use 1-20 )");
    EXPECT_EQ(retry.substr(25, 30), "**** MESSAGE TRANSMISSION ****");
    // "GO" is sent although the number was refused and nothing was dialled: leaving by Esc goes
    // through the same ending of the link.
    EXPECT_EQ(s.tap.sent.substr(s.tap.sent.size() - 3), "GO\r");
    EXPECT_EQ(s.tap.sent.find('\x08'), std::string::npos);  // no call was made
}

}  // namespace update_test
}  // namespace gm::comm

namespace gm::comm {
namespace update_test {

TEST(SendImmediate, ASequenceGoesToItsOwnSignAfterScInItsImmediateForm) {
    std::string title;
    test::LinkStation* sp = nullptr;
    // There is no step for a sign number: the sign comes from the file's extension, S02, so the
    // program does not ask.
    test::LinkStation s({
        test::pastLogo(),
        test::when([&](platform::Machine&) { return sp->tap.sent.ends_with("GO\r"); },
                   [](platform::Machine&) {}),
    });
    sp = &s;
    for (const char* d : {"MESSAGE", "SEQUENCE", "pictures"})
        std::filesystem::create_directories(s.folder() / d);
    // Sign 1 has a number as well, so dialling the wrong sign would succeed and be caught by the
    // check on the dial command.
    s.directory({"555-0101", "555-0102"});
    // 11 characters of names and the end byte make 12. Neither message has a file, and the
    // sequence is sent all the same.
    s.writeFile("SEQUENCE/12250830.S02", std::string("HELLO,OTHER\0", 12));
    test::LinkStation::resetStation();
    s.machine().run([&] {
        frame::runStartUp("");
        for (store::DirectoryEntry& e : store::sequenceTable.entries)
            if (store::entryInUse(e)) sendSequenceNow(e);
        // Must be read before quitProgram ends the run. `title` is captured by reference so that
        // it outlives the lambda.
        title = test::shownRow(s.machine(), 1);
        quitProgram();
    });
    const std::string& sent = s.tap.sent;
    EXPECT_NE(sent.find("ATV0X0E0DT5550102\r"), std::string::npos);  // the sequence's own sign
    // The explicit length 6 covers the three lead bytes, "SL" and 0x01. The literal is split so
    // that the escape and the letters stay clearly apart.
    const std::size_t sc = sent.find("SC\r"), sl = sent.find(std::string("\x01\x01\xFE"
                                                                         "SL\x01",
                                                                         6));
    ASSERT_NE(sc, std::string::npos);
    ASSERT_NE(sl, std::string::npos);
    EXPECT_LT(sc, sl);
    // Entry bytes 0-3, then "0$ON_" in place of the separator and the date part.
    EXPECT_EQ(sent.substr(sl + 10, 5), "0$ON_");
    EXPECT_EQ(sent.substr(sl + 15, 4), "0830");
    EXPECT_NE(sent.find("HELLO,OTHER", sl), std::string::npos);
    EXPECT_EQ(sent.substr(sent.size() - 3), "GO\r");
    EXPECT_EQ(s.dialled("5550102").sequences().size(), 1u);
    EXPECT_EQ(title.substr(25, 31), "**** SEQUENCE TRANSMISSION ****");
}

}  // namespace update_test
}  // namespace gm::comm
