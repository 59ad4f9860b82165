// Line input: limits, classes, editing keys and what ends it.

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/program_state.h"
#include "test_support/virtual_station.h"

namespace gm::console {
namespace {

using test::VirtualStation;

// One input session; the limit and class are passed on to readLine as they stand.
struct LineCase {
    const char* name;
    const char* keys;
    std::uint8_t maxLength;
    std::uint8_t characterClass;
    std::string stored;  // inputBuffer[0..inputCount)
    // Counts refused keys, including characters typed after the line is full.
    std::size_t bells;
};

TEST(ReadLine, CasesTable) {
    const LineCase cases[] = {
        {"maxLength 9 takes eight characters", "\"ABCDEFGHIJ\" Enter", 9, CharClass::Name,
         "ABCDEFGH\r", 2},
        {"ESC returns nothing", "\"AB\" Esc", 9, CharClass::Name, "", 0},
        {"Enter alone", "Enter", 9, CharClass::Name, "\r", 0},
        {"telephone w stored as W", "\"1w2\" Enter", 17, CharClass::Phone, "1W2\r", 0},
        {"telephone refuses a space", "\"1 2\" Enter", 17, CharClass::Phone, "12\r", 1},
        {"free text takes a space", "\"A B\" Enter", 17, CharClass::Any, "A B\r", 0},
        {"numbers refuse letters", "\"1a2\" Enter", 5, CharClass::Number, "12\r", 1},
        {"backspace removes the last", "\"AB\" Backspace \"C\" Enter", 9, CharClass::Name, "AC\r",
         0},
        {"backspace on nothing beeps", "Backspace \"A\" Enter", 9, CharClass::Name, "A\r", 1},
        {"extended keys beep", "\"A\" F1 Left \"B\" Enter", 9, CharClass::Name, "AB\r", 2},
        {"maxLength 1 takes only Enter", "\"A\" Enter", 1, CharClass::Any, "\r", 1},
        {"lower case kept as typed", "\"ab\" Enter", 9, CharClass::Name, "ab\r", 0},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The buffer and count are global; a reset keeps one case from passing on what the last
        // one stored.
        resetProgramState();
        VirtualStation s(c.keys);
        s.run([&] {
            setTextMode();
            setCursor(21, 7);
            readLine(c.maxLength, c.characterClass);
        });
        // Only inputCount bytes are read, because the buffer may hold old characters behind them.
        std::string stored(console.inputBuffer.begin(),
                           console.inputBuffer.begin() + console.inputCount);
        EXPECT_EQ(stored, c.stored);
        EXPECT_EQ(console.inputCount, c.stored.size());
        EXPECT_EQ(s.bells(), c.bells);
        EXPECT_EQ(console.inputMaxLength, c.maxLength);
        EXPECT_EQ(console.inputClass, c.characterClass);
    }
}

// The prompt takes columns 7 to 13, and the echo must follow it directly because readLine starts
// at the cursor. The w is rubbed out on the screen too: the twelve cells compared are the prompt,
// AB and three blanks.
TEST(ReadLine, EchoesAtTheCursorAndRubsOut) {
    resetProgramState();
    VirtualStation s("\"ABw\" Backspace Enter");
    s.run([] {
        setTextMode();
        setCursor(21, 7);
        printText("NAME - ");
        readLine(9, CharClass::Any);
    });
    EXPECT_EQ(s.row(21).substr(7, 12), "NAME - AB   ");
}

// B and Enter wait behind Ctrl-C, so a readLine that ignored it would finish normally and set the
// flag.
TEST(ReadLine, CtrlCQuitsTheProgram) {
    resetProgramState();
    VirtualStation s("\"A\" Ctrl-C \"B\" Enter");
    bool returned = false;
    int status = s.run([&] {
        readLine(9, CharClass::Name);
        returned = true;
    });
    EXPECT_FALSE(returned);
    EXPECT_EQ(status, ExitStatus::kQuit);
    // The machine names this ending in words as well, apart from the numeric status.
    EXPECT_EQ(s.machine().exitInfo(status).ended, "quit");
}

}  // namespace
}  // namespace gm::console
