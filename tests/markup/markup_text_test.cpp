// The message markup without a station: the text form of records (valid and not) and back, the
// normalised form of any text, the faults and refusals with their places, and the README's tour.

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "config/config_record.h"
#include "data/demo_station.h"
#include "data/message_codes.h"
#include "message/compose.h"
#include "message/entry_rules.h"
#include "message/key_translation.h"
#include "message/markup.h"
#include "message/message_record.h"

namespace gm::message {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Checks the markup functions on bytes and strings alone: records are written as text and read
// back, texts are composed for a given sign, and the results are compared. The inputs are random
// records, records built through the editor's own key rules, and fixed tables of cases. Reading
// gives the bytes without the end code 80h, while writing takes a record up to it and composing
// returns a record with it, so the tests add it where the two meet. The random generators have
// fixed seeds, so a failing round comes back on the next run.
Bytes bytesOf(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// Takes its argument by value, so the caller's bytes stay without the end code and can still be
// compared with what readMarkup gives.
Bytes withEnd(Bytes b) {
    b.push_back(0x80);
    return b;
}

// The least restrictive sign used here, so that a refusal in the random tests comes from the text
// and not from the sign. The table of bad input starts from it and narrows it case by case.
config::ConfigRecord threeLineSign() {
    config::ConfigRecord sign;
    sign.lineCount = 3;
    sign.signModel = '3';  // ALDER: every code
    return sign;
}

// Bytes a record may hold, and some it never does, weighted towards the ones that need care.
std::uint8_t randomByte(std::mt19937& rng) {
    // Brackets, digits and commas make or break picture references, braces open names and # may
    // start a comment; evenly spread bytes would seldom put these side by side.
    static constexpr std::string_view kTricky = "[]{},#0123456789 \"\\;_`|~";
    switch (rng() % 6) {
        // Each of the three numbered cases comes up about once in six, and the default takes the
        // other half with the characters 20h to 7Eh.
        case 0: return static_cast<std::uint8_t>(kTricky[rng() % kTricky.size()]);
        // Gives 81h to FFh. 80h is left out because writeMarkup stops there, and the rest of the
        // record would be lost.
        case 1: return static_cast<std::uint8_t>(0x81 + rng() % 0x7F);  // codes and beyond
        case 2: return static_cast<std::uint8_t>(rng() % 0x20);         // 00h-1Fh
        default: return static_cast<std::uint8_t>(0x20 + rng() % 0x5F);
    }
}

// A record the editor could have typed: random keys through the keyboard map and the entry rules.
Bytes typedRecord(std::mt19937& rng, const config::ConfigRecord& sign) {
    MessageBuffer buffer{};
    std::size_t length = 0;
    // Between 2 and 61 bytes. Two is the least that composes: a mode and one character or code
    // after it.
    const std::size_t wanted = 2 + rng() % 60;
    while (length < wanted && length < kLastPosition) {
        // Half the keys have a character in the low byte, 00h to 7Fh; the others have a zero low
        // byte and a number up to 8Fh in the high byte.
        const std::uint16_t key = rng() % 2 ? static_cast<std::uint16_t>(rng() % 0x80)
                                            : static_cast<std::uint16_t>((rng() % 0x90) << 8);
        const MappedKey mapped = mapKey(key, 0x04 * (rng() % 2));
        // An end code typed here would cut the record short; withEnd adds the only one.
        if (mapped.role != KeyRole::Stored || mapped.byte == 0x80) continue;
        // The rules judge a byte against what is already in the buffer, so the question comes
        // before the byte is stored. A refused key only costs another turn of the loop.
        if (!entryAccepted(buffer, length, mapped.byte, sign)) continue;
        buffer[length++] = mapped.byte;
    }
    // Copies just the bytes typed; the zeros in the rest of the buffer are not part of the record.
    return withEnd(Bytes(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length)));
}

TEST(MarkupText, EveryRecordValidOrNotReadsBackToItsBytes) {
    std::mt19937 rng(37);
    for (int round = 0; round < 3000; ++round) {
        Bytes record;
        // Every tenth round goes up to 700 bytes, past the 480 that composing allows, because
        // writing and reading have to hold for records of such lengths too.
        const std::size_t length = 1 + rng() % (round % 10 == 0 ? 700 : 40);
        for (std::size_t i = 0; i < length; ++i) record.push_back(randomByte(rng));
        record.push_back(0x80);
        const std::string text = writeMarkup(record);
        const MarkupRead read = readMarkup(text);
        // The streamed message is evaluated only when the assertion fails, and then the fault
        // holds a value to read.
        ASSERT_FALSE(read.fault) << text << "\n" << read.fault->reason;
        ASSERT_EQ(withEnd(read.bytes), record) << text;
        ASSERT_EQ(read.places.size(), read.bytes.size());
    }
}

TEST(MarkupText, RecordsTheEditorTypesComposeToTheSameBytes) {
    std::mt19937 rng(4);
    const config::ConfigRecord sign = threeLineSign();
    for (int round = 0; round < 2000; ++round) {
        const Bytes record = typedRecord(rng, sign);
        // What the entry rules let in key by key has to be accepted as a whole text as well, and
        // come back unchanged.
        const ComposedText composed = composeText(writeMarkup(record), sign);
        ASSERT_FALSE(composed.refusal) << writeMarkup(record) << composed.refusal->reason;
        ASSERT_EQ(composed.record, record) << writeMarkup(record);
    }
}

TEST(MarkupText, AComposeThatAcceptsARandomRecordGivesItsBytes) {
    std::mt19937 rng(11);
    const config::ConfigRecord sign = threeLineSign();
    int accepted = 0;
    for (int round = 0; round < 3000; ++round) {
        // Odd rounds begin with the panel mode and even ones with 81h or 83h. A wholly random
        // first byte would mostly be refused for want of a mode, before the later bytes counted.
        Bytes record{round % 2 ? data::PANEL_MODE : static_cast<std::uint8_t>(0x81 + round % 4)};
        // Kept to 8 random bytes at most, since each further one is another chance of refusal and
        // fewer records would reach the comparison.
        const std::size_t length = 1 + rng() % 8;
        for (std::size_t i = 0; i < length; ++i) record.push_back(randomByte(rng));
        record.push_back(0x80);
        const ComposedText composed = composeText(writeMarkup(record), sign);
        if (composed.refusal) {
            // A random record may well be refused, but the refusal has to say where in the text.
            ASSERT_TRUE(composed.refusal->place) << writeMarkup(record);
            continue;
        }
        ++accepted;
        ASSERT_EQ(composed.record, record) << writeMarkup(record);
    }
    EXPECT_GT(accepted, 100) << "the property saw too few records the editor takes";
}

// Random texts of the markup's pieces: the bytes they read as, written out, are the normalised
// text, which reads as the same bytes and is written out unchanged.
TEST(MarkupText, AnyTextComposesToBytesWhoseTextIsTheNormalisedOne) {
    // The pieces read without a fault in any order, which is why no lone { is among them: it would
    // be unclosed. The {unknown in the comment shows that a comment is not searched for names.
    // Some pieces are second spellings of the same bytes, such as {x41} for A and { line  2 } with
    // its extra blanks, so the normalised text often differs from the one read.
    static const std::vector<std::string> kPieces = {"A",
                                                     "z",
                                                     " ",
                                                     "#",
                                                     "[",
                                                     "]",
                                                     "12",
                                                     ",",
                                                     "{{",
                                                     "}",
                                                     "{panel}",
                                                     "{wipe-in}",
                                                     "{ line  2 }",
                                                     "{travel 3}",
                                                     "{bold 7}",
                                                     "{picture 44}",
                                                     "{graphic 5}",
                                                     "{picture 100}",
                                                     "{x94}",
                                                     "{x0d}",
                                                     "{x41}",
                                                     "{space}",
                                                     "\n",
                                                     "\r\n",
                                                     "\n# a comment {unknown\n",
                                                     "\n\n",
                                                     "{temp-c}",
                                                     "{slim}"};
    std::mt19937 rng(2026);
    const config::ConfigRecord sign = threeLineSign();
    int composedCount = 0;
    for (int round = 0; round < 3000; ++round) {
        // The mode comes first so that a fair number of the texts can get past composeText and not
        // only past readMarkup.
        std::string text = "{panel-mode}";
        const std::size_t pieces = rng() % 20;
        for (std::size_t i = 0; i < pieces; ++i) text += kPieces[rng() % kPieces.size()];
        const MarkupRead read = readMarkup(text);
        ASSERT_FALSE(read.fault) << text << "\n" << read.fault->reason;
        const std::string normal = writeMarkup(withEnd(read.bytes));
        const MarkupRead again = readMarkup(normal);
        ASSERT_FALSE(again.fault) << normal;
        ASSERT_EQ(again.bytes, read.bytes) << text << "\n" << normal;
        // Writing a second time must change nothing, or the normalised form would not be a fixed
        // one.
        ASSERT_EQ(writeMarkup(withEnd(again.bytes)), normal);
        const ComposedText composed = composeText(text, sign);
        if (!composed.refusal) {
            ++composedCount;
            // No withEnd here, because a composed record already has its end code.
            ASSERT_EQ(writeMarkup(composed.record), normal) << text;
        }
    }
    EXPECT_GT(composedCount, 300) << "too few random texts were taken by the entry rules";
}

TEST(MarkupText, WritesEachByteOneWay) {
    struct Case {
        const char* bytes;  // before the end code
        const char* text;
    };
    // Some literals are split because a hex escape takes in every hex digit that follows: "\x97A"
    // would be one escape and not 97h and A. Among the references, [44] is written as {picture 44}
    // and [101] as {graphic 1}, 100 being taken off, up to [200] as {graphic 100}. [0], [044] and
    // [201] fit neither form and stay as plain characters.
    const Case cases[] = {
        {"\x97HELLO\r", "{panel-mode}HELLO{panel}\n"},
        {"\x97"
         "A\rB\x87"
         "C",
         "{panel-mode}A{panel}\nB{wipe-in}\nC\n"},
        {"\x97"
         "A\r#1",
         "{panel-mode}A{panel}#1\n"},  // a new line would make it a comment
        {"#A", "{x23}A\n"},
        {"\x97"
         "A ",
         "{panel-mode}A{space}\n"},
        {"\x97[44][101][200]", "{panel-mode}{picture 44}{graphic 1}{graphic 100}\n"},
        {"\x97[0][044][201][1,34][12", "{panel-mode}[0][044][201][1,34][12\n"},
        {"\x97[1[44]", "{panel-mode}[1[44]\n"},  // the second [ is inside a reference
        {"\x97{5}", "{panel-mode}{{5}\n"},
        {"\x94\x98\x99\xB0\xFF\x01", "{x94}{x98}{x99}{xB0}{xFF}{x01}\n"},
        {"\x81\x9D\xA7\xAD\xB1\xB2",
         "{travel 1}{line-move 1}{bold 7}{number-sign}{n-tilde}{bold-n-tilde}\n"},
    };
    // Each case is checked both ways, so the text is what gets written and also reads back to the
    // same bytes.
    for (const Case& c : cases) {
        EXPECT_EQ(writeMarkup(withEnd(bytesOf(c.bytes))), c.text) << c.text;
        EXPECT_EQ(readMarkup(c.text).bytes, bytesOf(c.bytes)) << c.text;
    }
    EXPECT_EQ(writeMarkup(bytesOf("\x97"
                                  "AB\x80junk")),
              "{panel-mode}AB\n")
        << "stops at 80h";
}

TEST(MarkupText, EveryNamedCodeHasOneShortLowerCaseName) {
    for (const data::MessageCode& c : data::MESSAGE_CODES) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.markup.empty());
        EXPECT_LE(c.markup.size(), 12u);
        for (char ch : c.markup)
            EXPECT_TRUE((ch >= 'a' && ch <= 'z') || ch == '-' || ch == ' ' ||
                        (ch >= '0' && ch <= '9'));
        // Compares addresses, not contents. If two codes shared a name, the lookup could return
        // only one of the two entries, and the check would fail for the other.
        EXPECT_EQ(data::messageCodeOfMarkup(c.markup), &c) << "names are unique";
        // The end code closes the message without becoming a byte of it, so its name reads as
        // nothing.
        EXPECT_EQ(readMarkup("{" + std::string(c.markup) + "}").bytes,
                  c.code == 0x80 ? Bytes{} : Bytes{c.code});
    }
}

// The place is the expected line and column, both counted from 1. The description does more than
// label the case: words in it choose the sign the text is composed for.
struct BadInput {
    const char* what;
    std::string text;
    TextPlace place;
    const char* reason;  // a part of it
};

TEST(MarkupText, BadInputGetsItsReasonLineAndColumn) {
    const BadInput cases[] = {
        {"unknown name", "{panel-mode}A\nB{wipe}", {2, 2}, "unknown name {wipe}"},
        {"upper case", "{panel-mode}{Wide}", {1, 13}, "lower case, {wide}"},
        {"unclosed brace", "{panel-mode}A{panel\nB", {1, 14}, "unclosed {"},
        {"brace at the end", "{panel-mode}{", {1, 13}, "unclosed {"},
        {"picture 0", "{panel-mode}\n\n  {picture 0}", {3, 3}, "{picture 1} to {picture 100}"},
        {"picture 101", "{panel-mode}{picture 101}", {1, 13}, "{picture 1} to {picture 100}"},
        {"graphic 101", "{panel-mode}{graphic 101}", {1, 13}, "{graphic 1} to {graphic 100}"},
        {"travel 5", "{travel 5}", {1, 1}, "{travel 1} to {travel 4}"},
        {"bad hex", "{panel-mode}{xZZ}", {1, 13}, "{x00} to {xFF}"},
        {"tab", "{panel-mode}A\tB", {1, 14}, "tab"},
        {"utf-8",
         "{panel-mode}MA\xC3\xB1"
         "ANA",
         {1, 15},
         "{n-tilde}"},
        {"after the end", "{panel-mode}A{end}\n# fine\nB", {3, 1}, "nothing may follow {end}"},
        {"over 480 bytes",
         "{panel-mode}" + std::string(478, 'A') + "\n" + "BC",
         {2, 1},
         "longer than 480 bytes"},
        {"no mode", "# a comment\nHELLO", {2, 1}, "begins with its mode"},
        {"empty", "# nothing\n", {2, 1}, "the text is empty"},
        {"mode only", "{panel-mode}\n", {2, 1}, "a character or a code after its mode"},
        {"line 3 on a 2-line sign", "{panel-mode}A{line 3}B", {1, 14}, "needs a sign of 3 lines"},
        {"wide on a 1-line sign", "{panel-mode}{wide}", {1, 13}, "needs a sign of 2 lines"},
        {"travel on BIRCH", "{panel-mode}A{travel 2}", {1, 14}, "a BIRCH sign has no {travel 2}"},
        {"scroll on BIRCH", "{panel-mode}A{scroll-up}", {1, 14}, "a BIRCH sign has no {scroll-up}"},
        {"travel on CEDAR", "{travel 1}A", {1, 1}, "a CEDAR sign has no {travel 1}"},
        {"four digits", "{panel-mode}[1234]", {1, 17}, "at most three digits"},
        {"comma outside", "{panel-mode}A,B", {1, 14}, "\",\" only separates"},
        {"letter in a reference", "{panel-mode}[1A]", {1, 15}, "inside a picture reference"},
        {"double quote", "{panel-mode}\"HI\"", {1, 13}, "stores ' for"},
        {"backslash", "{panel-mode}A\\B", {1, 14}, "no key for '\\'"},
        {"brace character", "{panel-mode}{{5]", {1, 13}, "stores [ for '{'"},
        {"unused code", "{panel-mode}{x94}", {1, 13}, "{x94} is not a code the editor stores"},
        {"empty cell", "{panel-mode}{x00}", {1, 13}, "never a byte of a message"},
    };
    for (const BadInput& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew for each case, so that a line count or model set for one does not carry over
        // to the next.
        config::ConfigRecord sign = threeLineSign();
        // Rewording a description can change its sign: "2-line", "1-line", "BIRCH" and "CEDAR" are
        // looked for in it, and without them the case gets the three-line sign.
        if (std::string_view(c.what).find("2-line") != std::string_view::npos) sign.lineCount = 2;
        if (std::string_view(c.what).find("1-line") != std::string_view::npos) sign.lineCount = 1;
        if (std::string_view(c.what).find("BIRCH") != std::string_view::npos) sign.signModel = '4';
        if (std::string_view(c.what).find("CEDAR") != std::string_view::npos) sign.signModel = '6';
        const ComposedText composed = composeText(c.text, sign);
        // Has to stop the test on failure, because the lines below read through the optional.
        ASSERT_TRUE(composed.refusal);
        EXPECT_TRUE(composed.record.empty());
        ASSERT_TRUE(composed.refusal->place);
        EXPECT_EQ(composed.refusal->place->line, c.place.line);
        EXPECT_EQ(composed.refusal->place->column, c.place.column);
        EXPECT_NE(composed.refusal->reason.find(c.reason), std::string::npos)
            << composed.refusal->reason;
    }
}

TEST(MarkupText, A480ByteMessageIsTakenAnd481IsNot) {
    const config::ConfigRecord sign = threeLineSign();
    // One mode byte, 478 letters and the end code make exactly 480; the text with 479 letters
    // comes to 481.
    const ComposedText full = composeText("{panel-mode}" + std::string(478, 'A'), sign);
    ASSERT_FALSE(full.refusal);
    EXPECT_EQ(full.record.size(), kMaxRecordLength);
    EXPECT_TRUE(composeText("{panel-mode}" + std::string(479, 'A'), sign).refusal);
    EXPECT_FALSE(composeText("{panel-mode}A", sign).refusal) << "3 bytes are enough";
}

// The README's tour shows the demonstration station's messages as --export-message writes them.
TEST(MarkupText, TheReadmeTourShowsTheDemonstrationMessagesAsExported) {
    // If the README cannot be opened nothing is collected, and the comparison of sizes below
    // fails.
    std::ifstream in(std::string(GM_SOURCE_DIR) + "/README.md");
    std::string line, name;
    std::map<std::string, std::string> shown;
    bool inBlock = false;
    while (std::getline(in, line)) {
        if (line.starts_with("- The six messages as text")) inBlock = true;
        if (!inBlock) continue;
        if (line.starts_with("- A new text")) break;
        // Only lines indented by six blanks belong to the block, so the bullet that opens it and
        // any prose in between are passed over.
        if (!line.starts_with("      ")) continue;
        const std::string text = line.substr(6);
        // A heading "# NAME" starts the next message. A message's own line cannot be taken for
        // one, since writeMarkup spells a # at the start of a line as {x23}.
        if (text.starts_with("# ")) {
            name = text.substr(2);
            continue;
        }
        // Puts back the line end that getline took off, as the exported text has one after each
        // line.
        shown[name] += text + "\n";
    }
    // Comes before the loop so that a message too many in the README is noticed too; the loop
    // looks up only the names the program has.
    ASSERT_EQ(shown.size(), data::demoMessages().size());
    for (const data::DemoMessage& m : data::demoMessages())
        EXPECT_EQ(shown[std::string(m.name)], writeMarkup(m.bytes)) << m.name;
}

}  // namespace
}  // namespace gm::message
