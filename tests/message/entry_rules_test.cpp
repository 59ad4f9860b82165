// The entry rules as one table: position 0 and 479, the sign models, the number of lines, and
// picture references.

#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

#include "config/config_record.h"
#include "message/entry_rules.h"
#include "message/key_translation.h"
#include "message/message_record.h"
#include "platform/keyboard.h"

namespace gm::message {
namespace {

// The cases tell the models apart by the codes they refuse: BIRCH 0x81, 0x84, 0x85 and 0x86, CEDAR
// 0x81 and 0x84 but not the two scrolls. ALDER and MAPLE are refused none of the codes tried on
// them for their model.
constexpr char ALDER = '3', BIRCH = '4', CEDAR = '6', MAPLE = '7';

// Sets the two fields that the cases vary and leaves the rest of the record at its defaults.
config::ConfigRecord sign(char model, int lines) {
    config::ConfigRecord c;
    c.signModel = model;
    c.lineCount = static_cast<std::uint8_t>(lines);
    return c;
}

// The editor's buffer holding `text`, 00h after it.
MessageBuffer bufferOf(std::string_view text) {
    // The braces zero the whole buffer, which provides the 00h after the text. The text must fit,
    // as the copy does not check.
    MessageBuffer b{};
    std::copy(text.begin(), text.end(), b.begin());
    return b;
}

// One attempt to put a byte into a buffer, with the sign it is meant for and the verdict expected.
struct EntryCase {
    const char* what;
    std::string_view text;  // the buffer before the entry
    // What counts is the text before the cursor: with "A[12]" after the mode code and the cursor
    // at 1, a comma is refused as outside a picture although a bracket follows.
    std::size_t cursor;     // npos: at the end of the text
    std::uint8_t byte;
    char model;
    // Codes that need a second line are 0x92, 0x9E, 0x96 and 0xB3; 0x93 and 0x9F need a third.
    // With one line fewer the verdict is RefusedByLines.
    int lines;
    EntryVerdict want;
};

// npos can never be a real position, so it can stand for the end of the text without clashing with
// a case that gives a cursor.
constexpr std::size_t kEnd = std::string_view::npos;
using V = EntryVerdict;

// Inside a picture reference a number has at most three digits, and a comma, space or panel end
// starts a new count: after "[123" a 4 is refused, after "[123," it is accepted. A panel end or
// control code does not close the reference, so a letter is still refused there. Literals such as
// "\x97" "AB" are split because A and B would otherwise be read as part of the hex escape.
const EntryCase kCases[] = {
    // Position 0: mode codes only, and travel modes not where the model refuses them.
    {"panel mode at 0", "", 0, 0x97, ALDER, 2, V::Accepted},
    {"travel 1 at 0", "", 0, 0x81, ALDER, 2, V::Accepted},
    {"travel 4 at 0", "", 0, 0x84, MAPLE, 2, V::Accepted},
    {"travel 1 at 0 on BIRCH", "", 0, 0x81, BIRCH, 2, V::RefusedByModel},
    {"travel 4 at 0 on CEDAR", "", 0, 0x84, CEDAR, 2, V::RefusedByModel},
    {"character at 0", "", 0, 'A', ALDER, 2, V::ModeCodeOnly},
    {"end code at 0", "", 0, 0x80, ALDER, 2, V::ModeCodeOnly},
    {"effect at 0", "", 0, 0x85, ALDER, 2, V::ModeCodeOnly},
    {"overwriting the mode code",
     "\x97"
     "AB",
     0, 'C', ALDER, 2, V::ModeCodeOnly},
    {"mode code again later",
     "\x97"
     "AB",
     kEnd, 0x82, ALDER, 2, V::Accepted},
    // The last position: the end code only.
    {"end code at 479", "", 479, 0x80, ALDER, 2, V::Accepted},
    {"character at 479", "", 479, 'A', ALDER, 2, V::EndCodeOnly},
    {"panel mode at 479", "", 479, 0x97, ALDER, 2, V::EndCodeOnly},
    {"character at 478", "", 478, 'A', ALDER, 2, V::Accepted},
    {"past the last position", "", 480, 0x80, ALDER, 2, V::NoRoom},
    {"an empty cell", "\x97", kEnd, 0x00, ALDER, 2, V::NotStorable},
    // Models.
    {"BIRCH travel 1", "\x97", kEnd, 0x81, BIRCH, 2, V::RefusedByModel},
    {"BIRCH travel 4", "\x97", kEnd, 0x84, BIRCH, 2, V::RefusedByModel},
    {"BIRCH scroll up", "\x97", kEnd, 0x85, BIRCH, 2, V::RefusedByModel},
    {"BIRCH scroll down", "\x97", kEnd, 0x86, BIRCH, 2, V::RefusedByModel},
    {"BIRCH wipe in", "\x97", kEnd, 0x87, BIRCH, 2, V::Accepted},
    {"CEDAR travel 1", "\x97", kEnd, 0x81, CEDAR, 2, V::RefusedByModel},
    {"CEDAR travel 4", "\x97", kEnd, 0x84, CEDAR, 2, V::RefusedByModel},
    {"CEDAR scroll up", "\x97", kEnd, 0x85, CEDAR, 2, V::Accepted},
    {"CEDAR scroll down", "\x97", kEnd, 0x86, CEDAR, 2, V::Accepted},
    {"ALDER travel 1", "\x97", kEnd, 0x81, ALDER, 2, V::Accepted},
    {"MAPLE scroll down", "\x97", kEnd, 0x86, MAPLE, 2, V::Accepted},
    // Lines.
    {"one line: wide", "\x97", kEnd, 0x96, ALDER, 1, V::RefusedByLines},
    {"one line: slim", "\x97", kEnd, 0xB3, ALDER, 1, V::RefusedByLines},
    {"one line: select 2", "\x97", kEnd, 0x92, ALDER, 1, V::RefusedByLines},
    {"one line: move 2", "\x97", kEnd, 0x9E, ALDER, 1, V::RefusedByLines},
    {"one line: select 1", "\x97", kEnd, 0x91, ALDER, 1, V::Accepted},
    {"one line: move 1", "\x97", kEnd, 0x9D, ALDER, 1, V::Accepted},
    {"two lines: wide", "\x97", kEnd, 0x96, ALDER, 2, V::Accepted},
    {"two lines: slim", "\x97", kEnd, 0xB3, ALDER, 2, V::Accepted},
    {"two lines: select 2", "\x97", kEnd, 0x92, ALDER, 2, V::Accepted},
    {"two lines: move 2", "\x97", kEnd, 0x9E, ALDER, 2, V::Accepted},
    {"two lines: select 3", "\x97", kEnd, 0x93, ALDER, 2, V::RefusedByLines},
    {"two lines: move 3", "\x97", kEnd, 0x9F, ALDER, 2, V::RefusedByLines},
    {"three lines: select 3", "\x97", kEnd, 0x93, ALDER, 3, V::Accepted},
    {"three lines: move 3", "\x97", kEnd, 0x9F, ALDER, 3, V::Accepted},
    // Inside a picture reference.
    {"first digit", "\x97[", kEnd, '1', ALDER, 2, V::Accepted},
    {"third digit", "\x97[12", kEnd, '3', ALDER, 2, V::Accepted},
    {"fourth digit", "\x97[123", kEnd, '4', ALDER, 2, V::TooManyDigits},
    {"digit after a separator", "\x97[123,", kEnd, '4', ALDER, 2, V::Accepted},
    {"fourth digit of the second number", "\x97[1,234", kEnd, '5', ALDER, 2, V::TooManyDigits},
    {"digit after a space", "\x97[123 ", kEnd, '4', ALDER, 2, V::Accepted},
    {"separator", "\x97[1", kEnd, ',', ALDER, 2, V::Accepted},
    {"space", "\x97[1", kEnd, ' ', ALDER, 2, V::Accepted},
    {"closing bracket", "\x97[1", kEnd, ']', ALDER, 2, V::Accepted},
    {"panel end", "\x97[1", kEnd, 0x0D, ALDER, 2, V::Accepted},
    {"control code", "\x97[1", kEnd, 0x87, ALDER, 2, V::Accepted},
    {"end code", "\x97[1", kEnd, 0x80, ALDER, 2, V::Accepted},
    {"letter", "\x97[1", kEnd, 'A', ALDER, 2, V::NotInPicture},
    {"opening bracket", "\x97[1", kEnd, '[', ALDER, 2, V::NotInPicture},
    {"hyphen", "\x97[", kEnd, '-', ALDER, 2, V::NotInPicture},
    {"still open after a panel end", "\x97[12\r", kEnd, 'A', ALDER, 2, V::NotInPicture},
    {"digit after a panel end", "\x97[123\r", kEnd, '4', ALDER, 2, V::Accepted},
    {"still open after a control code", "\x97[12\x8F", kEnd, 'A', ALDER, 2, V::NotInPicture},
    {"model rules still apply inside", "\x97[1", kEnd, 0x81, BIRCH, 2, V::RefusedByModel},
    {"a brace opens too", "\x97{12", kEnd, '3', ALDER, 2, V::Accepted},
    {"after a brace, the fourth digit", "\x97{123", kEnd, '4', ALDER, 2, V::TooManyDigits},
    {"cursor inside the brackets of a later text", "\x97[12]AB", 2, '5', ALDER, 2, V::Accepted},
    {"cursor before the opening bracket",
     "\x97"
     "A[12]",
     1, ',', ALDER, 2, V::SeparatorOutsidePicture},
    // Outside a picture reference.
    {"letter after the reference", "\x97[12]", kEnd, 'A', ALDER, 2, V::Accepted},
    {"separator after the reference", "\x97[12]", kEnd, ',', ALDER, 2, V::SeparatorOutsidePicture},
    {"separator after a brace", "\x97{1}", kEnd, ',', ALDER, 2, V::SeparatorOutsidePicture},
    {"separator in text",
     "\x97"
     "AB",
     kEnd, ',', ALDER, 2, V::SeparatorOutsidePicture},
    {"digits in text are not limited",
     "\x97"
     "1234",
     kEnd, '5', ALDER, 2, V::Accepted},
    {"closing bracket in text",
     "\x97"
     "AB",
     kEnd, ']', ALDER, 2, V::Accepted},
};

TEST(EntryRules, Table) {
    for (const EntryCase& c : kCases) {
        MessageBuffer b = bufferOf(c.text);
        // For "\x97[12" the end is position 4, the first free cell after four bytes.
        std::size_t cursor = c.cursor == kEnd ? c.text.size() : c.cursor;
        EXPECT_EQ(checkEntry(b, cursor, c.byte, sign(c.model, c.lines)), c.want) << c.what;
        // The yes-or-no form must agree with the detailed verdict, so a refusal for whatever
        // reason reads as false.
        EXPECT_EQ(entryAccepted(b, cursor, c.byte, sign(c.model, c.lines)), c.want == V::Accepted)
            << c.what;
    }
}

// Keys through the keyboard map, then the rules, as the editor applies them.
TEST(EntryRules, KeysTheEditorRefuses) {
    // The rows come in pairs around a limit: Ctrl-N is refused with two lines and accepted with
    // three, Ctrl-F9 needs two, and Ctrl-H is refused on BIRCH but not on ALDER.
    struct KeyCase {
        const char* key;
        char model;
        int lines;
        bool accepted;
    } cases[] = {
        {"Ctrl-N", ALDER, 2, false}, {"Alt-N", ALDER, 2, false},   {"Ctrl-N", ALDER, 3, true},
        {"Alt-N", ALDER, 3, true},   {"Ctrl-F9", ALDER, 1, false}, {"Alt-F9", ALDER, 1, false},
        {"Ctrl-F9", ALDER, 2, true}, {"Alt-F9", ALDER, 2, true},   {"Ctrl-H", BIRCH, 2, false},
        {"Ctrl-D", BIRCH, 2, false}, {"Ctrl-H", ALDER, 2, true},   {"Ctrl-D", CEDAR, 2, true},
    };
    // Three bytes in cells 0 to 2, so the entry at position 3 lands in the first free cell, past
    // the special rule for position 0.
    MessageBuffer b = bufferOf(
        "\x97"
        "AB");
    for (const auto& c : cases) {
        // An unknown key name stops the test here, before the empty result is dereferenced.
        auto stroke = platform::keyByName(c.key);
        ASSERT_TRUE(stroke) << c.key;
        MappedKey m = mapKey(stroke->code, stroke->shiftFlags);
        // The byte is worth checking just for a key that stores one; a key with another role would
        // make the verdict below meaningless.
        ASSERT_EQ(m.role, KeyRole::Stored) << c.key;
        EXPECT_EQ(entryAccepted(b, 3, m.byte, sign(c.model, c.lines)), c.accepted)
            << c.key << " model " << c.model << " lines " << c.lines;
    }
}

// A full text: 478 content bytes fill cells 1-478, and then only the end code goes in.
TEST(EntryRules, AFullTextTakesOnlyTheEndCode) {
    MessageBuffer b{};
    b[0] = 0x97;
    // The end of the range is not included, so cells 1 to 478 are filled and cell 479 stays 00h.
    std::fill(b.begin() + 1, b.begin() + 479, 'A');
    // A model and line count that refuse none of the three bytes below, which leaves the position
    // as the reason for the verdicts.
    const auto alder = sign(ALDER, 2);
    EXPECT_EQ(checkEntry(b, 479, 'A', alder), V::EndCodeOnly);
    // A panel end does not count as an end code, so it is turned away like a letter.
    EXPECT_EQ(checkEntry(b, 479, 0x0D, alder), V::EndCodeOnly);
    EXPECT_EQ(checkEntry(b, 479, 0x80, alder), V::Accepted);
}

}  // namespace
}  // namespace gm::message
