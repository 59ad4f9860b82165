// What the configuration screen shows for each value and what it makes of each answer.

#include "config/config_fields.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "config/dial_method.h"

namespace gm::config {
namespace {

// Checks the rules behind the configuration screen with tables of values and expected results,
// without a screen or a file. The first group turns stored values into the text that is shown. The
// second passes typed answers to the judge functions, whose verdict is to store a value, keep the
// old one or refuse the answer. The last group changes the link kind, which touches both the
// record and the dialMethod letter kept outside it, so those tests set that letter before each
// case and put it back to 'T' at the end.
std::vector<std::uint8_t> bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// A PC serial port divides 115200 by this number to get its speed: 115200 / 12 = 9600, / 48 = 2400
// and / 96 = 1200.
TEST(ConfigFieldText, BaudRateOfEachDivisor) {
    EXPECT_EQ(baudText(0x0C), "9600");
    EXPECT_EQ(baudText(0x30), "2400");
    EXPECT_EQ(baudText(0x60), "1200");
    // Only the three exact divisors have a name. Neighbours such as 0x0B and 0x31 are not rounded,
    // and 0x18 and 0x180, which are usable divisors for 4800 and 300 baud, are unknown too.
    for (std::uint16_t other : {0x00, 0x0B, 0x18, 0x31, 0x180, 0xFFFF})
        EXPECT_EQ(baudText(other), "unknown") << other;
}

TEST(ConfigFieldText, LengthIsLeftAlignedWithoutLeadingZeros) {
    EXPECT_EQ(lengthText(80), "80 ");
    EXPECT_EQ(lengthText(128), "128");
    EXPECT_EQ(lengthText(0), "0  ");
    EXPECT_EQ(lengthText(7), "7  ");
    // Values only a file can bring are whole here; the field shows what fits in it.
    EXPECT_EQ(lengthText(1024), "1024");
    // Padding goes up to three characters, but nothing is cut off here; the caller has to expect
    // up to five.
    EXPECT_EQ(lengthText(65535), "65535");
}

TEST(ConfigFieldText, LineCountDigit) {
    EXPECT_EQ(lineCountDigit(1), '1');
    EXPECT_EQ(lineCountDigit(4), '4');
    EXPECT_EQ(lineCountDigit(0), '0');
    EXPECT_EQ(lineCountDigit(9), '9');
    // The function takes the number itself. The character '2' is 50, which has no single digit, so
    // a question mark is shown.
    EXPECT_EQ(lineCountDigit('2'), '?') << "an ASCII digit in the file is no line count";
}

TEST(ConfigFieldText, ModeAndModel) {
    EXPECT_EQ(modeText('M'), "MATRIX");
    EXPECT_EQ(modeText('N'), "NORMAL");
    // Only a capital 'M' means matrix. Lower case, zero and other letters fall back to NORMAL.
    EXPECT_EQ(modeText('m'), "NORMAL");
    EXPECT_EQ(modeText('\0'), "NORMAL");
    struct Case {
        char model;
        std::string_view shown;
    };
    // Models 3, 4 and 6 have names of their own; 7 shares MAPLE with codes that are not known, so
    // the shown text alone does not prove that the stored code is '7'.
    for (auto c : {Case{'3', "ALDER"}, Case{'4', "BIRCH"}, Case{'6', "CEDAR"}, Case{'7', "MAPLE"},
                   Case{'5', "MAPLE"}, Case{'A', "MAPLE"}, Case{'\0', "MAPLE"}})
        EXPECT_EQ(modelText(c.model), c.shown) << c.model;
}

TEST(ConfigFieldText, UnknownLinkKindBecomesPulse) {
    EXPECT_EQ(shownLinkKind('S'), 'S');
    EXPECT_EQ(shownLinkKind('T'), 'T');
    EXPECT_EQ(shownLinkKind('P'), 'P');
    // Stored letters are compared exactly, so a small 's' in the file is shown as pulse dialing
    // and not as a direct link. Typed answers are treated differently: there, small letters are
    // accepted.
    for (char other : {'s', 't', 'X', '\0', ' '}) EXPECT_EQ(shownLinkKind(other), 'P') << other;
}

TEST(ConfigFieldText, LinkTextNamesTheLinkAndTheBaudRateOfItsDivisor) {
    struct Case {
        char kind;
        std::uint16_t direct, modem;
        std::string_view text;
    };
    // 'S' takes its speed from the direct divisor, 'T' and 'P' from the modem one. In the last row
    // 0x99 is the modem divisor, so the speed is unknown even though the direct divisor 0x0C is a
    // good one.
    const Case cases[] = {
        {'S', 0x0C, 0x30, "Standard RS232 9600 baud.        "},
        {'T', 0x0C, 0x30, "Modem w/TONE dialing 2400 baud.        "},
        {'P', 0x0C, 0x30, "Modem w/PULSE dialing 2400 baud.        "},
        {'S', 0x60, 0x60, "Standard RS232 1200 baud.        "},
        {'T', 0x60, 0x60, "Modem w/TONE dialing 1200 baud.        "},
        {'P', 0x0C, 0x99, "Modem w/PULSE dialing unknown baud.        "},
    };
    for (const auto& c : cases) {
        std::string text = linkText(c.kind, c.direct, c.modem);
        // The result always fills the field to its full width, and the last check makes sure that
        // only blanks follow the text.
        EXPECT_EQ(text.size(), kLinkFieldWidth);
        EXPECT_EQ(text.substr(0, c.text.size()), c.text) << c.kind;
        EXPECT_EQ(text.find_first_not_of(' ', c.text.size()), std::string::npos) << c.kind;
    }
}

// 56, 72, 88 and the multiples of 16 are the sign lengths there are.
TEST(ConfigLength, AcceptanceOverEveryThreeDigitValue) {
    // 56, 72 and 88 are listed apart because they are not multiples of 16. The loop ends at 992 =
    // 62 * 16, as the next multiple, 1008, no longer fits in three digits.
    std::set<unsigned> expected{56, 72, 88};
    for (unsigned v = 16; v <= 992; v += 16) expected.insert(v);
    // Zero is not an acceptable length here. It is judgeLength, tested below, that takes a zero
    // field as no answer and keeps the old value.
    for (unsigned v = 0; v <= 999; ++v) EXPECT_EQ(lengthAccepted(v), expected.count(v) == 1) << v;
}

TEST(ConfigLength, FieldAsTheEditorLeftIt) {
    using A = Answer<std::uint16_t>;
    struct Case {
        std::string_view field;
        A answer;
    };
    // The field is read as a decimal number that ends at the first blank or carriage return. "096"
    // is therefore 96, "1 6" is 1 and is refused, and "64\r" is 64. Blank, empty and zero fields
    // mean keep, not refuse.
    const Case cases[] = {
        {"56 ", {Verdict::Store, 56}},  {"72 ", {Verdict::Store, 72}},
        {"88 ", {Verdict::Store, 88}},  {"16 ", {Verdict::Store, 16}},
        {"32 ", {Verdict::Store, 32}},  {"48 ", {Verdict::Store, 48}},
        {"64 ", {Verdict::Store, 64}},  {"80 ", {Verdict::Store, 80}},
        {"96 ", {Verdict::Store, 96}},  {"112", {Verdict::Store, 112}},
        {"128", {Verdict::Store, 128}}, {"992", {Verdict::Store, 992}},
        {"50 ", {Verdict::Refuse}},     {"60 ", {Verdict::Refuse}},
        {"100", {Verdict::Refuse}},     {"999", {Verdict::Refuse}},
        {"8  ", {Verdict::Refuse}},     {"0  ", {Verdict::Keep}},
        {"000", {Verdict::Keep}},       {"   ", {Verdict::Keep}},
        {"", {Verdict::Keep}},          {"64\r", {Verdict::Store, 64}},
        {"6 4", {Verdict::Refuse}},  // read stops at the blank: 6
        {"096", {Verdict::Store, 96}},  {"1 6", {Verdict::Refuse}},
        {"\r", {Verdict::Keep}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeLength(bytes(c.field)), c.answer) << "field \"" << c.field << '"';
}

TEST(ConfigLineCount, OneToFourStoredAsTheNumber) {
    using A = Answer<std::uint8_t>;
    EXPECT_EQ(judgeLineCount(' '), (A{Verdict::Keep}));
    // The typed character becomes a plain number before it is stored: '3' gives 3, not 51. That is
    // the form lineCountDigit expects when it shows the value again.
    for (std::uint8_t n = 1; n <= 4; ++n)
        EXPECT_EQ(judgeLineCount(static_cast<std::uint8_t>('0' + n)), (A{Verdict::Store, n}));
    for (char refused : {'0', '5', '9'})
        EXPECT_EQ(judgeLineCount(static_cast<std::uint8_t>(refused)), (A{Verdict::Refuse}))
            << refused;
}

TEST(ConfigChoice, AnswersToThePromptedQuestions) {
    using A = Answer<char>;
    struct Case {
        std::string_view choices, typed;
        A answer;
    };
    // Only the first character decides, in either case, and the capital letter is what gets
    // stored. Leading blanks are not skipped, so " n" is refused, while an empty answer keeps the
    // old value. Model '5' is refused here although a '5' from a file is shown as MAPLE.
    const Case cases[] = {
        {kModeChoices, "", {Verdict::Keep}},
        {kModeChoices, "N", {Verdict::Store, 'N'}},
        {kModeChoices, "n", {Verdict::Store, 'N'}},
        {kModeChoices, "M", {Verdict::Store, 'M'}},
        {kModeChoices, "m", {Verdict::Store, 'M'}},
        {kModeChoices, "mx", {Verdict::Store, 'M'}},  // two characters: the first counts
        {kModeChoices, "nM", {Verdict::Store, 'N'}},
        {kModeChoices, "xm", {Verdict::Refuse}},
        {kModeChoices, " n", {Verdict::Refuse}},
        {kModeChoices, "S", {Verdict::Refuse}},
        {kModelChoices, "3", {Verdict::Store, '3'}},
        {kModelChoices, "4", {Verdict::Store, '4'}},
        {kModelChoices, "6", {Verdict::Store, '6'}},
        {kModelChoices, "7", {Verdict::Store, '7'}},
        {kModelChoices, "74", {Verdict::Store, '7'}},
        {kModelChoices, "5", {Verdict::Refuse}},
        {kModelChoices, "A", {Verdict::Refuse}},
        {kModelChoices, "", {Verdict::Keep}},
        {kLinkChoices, "s", {Verdict::Store, 'S'}},
        {kLinkChoices, "t", {Verdict::Store, 'T'}},
        {kLinkChoices, "p", {Verdict::Store, 'P'}},
        {kLinkChoices, "Px", {Verdict::Store, 'P'}},
        {kLinkChoices, "x", {Verdict::Refuse}},
        {kLinkChoices, "", {Verdict::Keep}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeChoice(bytes(c.typed), c.choices), c.answer)
            << "choices " << c.choices << ", typed \"" << c.typed << '"';
}

TEST(ConfigLinkKind, ChoosingSetsTheDivisorAndTheDialMethod) {
    struct Case {
        char before, kind;
        std::uint16_t divisor;
        char dialAfter;
    };
    // Direct 0Ch, modem 30h; the dial method starts at 'P' in every row.
    const Case cases[] = {
        {'T', 'S', 0x0C, 'P'},
        {'S', 'T', 0x30, 'T'},
        {'S', 'P', 0x30, 'P'},
        {'P', 'T', 0x30, 'T'},
    };
    for (const auto& c : cases) {
        ConfigRecord r;
        r.linkKind = c.before;
        // A value that no row expects, so a divisor that was left untouched would be noticed.
        r.linkDivisor = 0x1234;
        dialMethod = 'P';
        // Choosing 'S' takes the direct divisor and leaves the dial letter alone; 'T' and 'P' take
        // the modem divisor and also become the dial letter.
        chooseLinkKind(r, c.kind, 0x0C, 0x30);
        EXPECT_EQ(r.linkKind, c.kind);
        EXPECT_EQ(r.linkDivisor, c.divisor) << c.kind;
        EXPECT_EQ(dialMethod, c.dialAfter) << c.kind;
    }
    // The letter is a global, so without this the last row's value would carry over into whatever
    // test runs next.
    dialMethod = 'T';
}

TEST(ConfigLinkKind, LoadedModemKindBecomesTheDialMethod) {
    struct Case {
        char loaded, dialAfter;
    };
    // Only 'T' and 'P' are dial methods. A direct link or an unknown letter such as 'X' must not
    // end up in dialMethod.
    for (auto c : {Case{'T', 'T'}, Case{'P', 'P'}, Case{'S', 'T'}, Case{'X', 'T'}}) {
        ConfigRecord r;
        r.linkKind = c.loaded;
        dialMethod = 'T';
        dialMethodFromLoaded(r);
        EXPECT_EQ(dialMethod, c.dialAfter) << c.loaded;
    }
    // The 'S' row above starts from 'T' and cannot tell a letter left alone from one reset to 'T'.
    // Loading a pulse record first and a direct one after it settles that.
    ConfigRecord pulse;
    pulse.linkKind = 'P';
    dialMethodFromLoaded(pulse);
    ConfigRecord direct;
    direct.linkKind = 'S';
    dialMethodFromLoaded(direct);
    EXPECT_EQ(dialMethod, 'P') << "a direct link leaves the letter as it was";
    dialMethod = 'T';
}

}  // namespace
}  // namespace gm::config
