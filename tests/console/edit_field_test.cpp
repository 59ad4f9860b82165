// The field editor's key table.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/console.h"
#include "console/program_state.h"
#include "test_support/virtual_station.h"

namespace gm::console {
namespace {

using test::VirtualStation;

// One editing session: the field as first shown, the keys typed and what they must leave behind.
struct FieldCase {
    const char* name;
    std::uint8_t characterClass;
    std::string field;  // the contents before editing, as long as the field
    const char* keys;
    EditEnd end;
    std::string after;  // the destination afterwards ("" = untouched)
    // One bell for each refused key; a key that is accepted rings none.
    std::size_t bells;
    // This is the cursor's offset within the field, not a count of typed characters. Typing into
    // the last cell leaves it one past the end: four cells give 4.
    std::uint8_t cursorNumber;  // inputCount after Enter
};

// The fields here have at most four cells, so from column 25 they stay on one row and a single
// substr reads them back.
constexpr bios::CursorPos kStart{14, 25};

// Shows the field as its caller does, edits it into a destination holding '#', and reports.
struct Outcome {
    EditEnd end;
    std::string destination;
    std::string shown;
};

// The # filler makes an uncopied destination visible: if the editor writes nothing, the result is
// still all #. The drawn text and the input buffer are loaded with the same contents first,
// because the editor works on what is already there.
Outcome editOnScreen(VirtualStation& s, std::uint8_t characterClass, const std::string& field) {
    Outcome out{};
    std::string destination(field.size(), '#');
    s.run([&] {
        setTextMode();
        setCursor(kStart.row, kStart.column);
        for (char c : field) {
            bios::writeCharAttr(static_cast<std::uint8_t>(c), 0x0C);
            // writeCharAttr leaves the cursor where it is, so each character needs its own step to
            // the right.
            cursorRight();
        }
        // The editor takes the old contents from inputBuffer, not from its destination argument.
        std::copy(field.begin(), field.end(), console.inputBuffer.begin());
        // Drawing left the cursor behind the field; editing starts on its first cell.
        setCursor(kStart.row, kStart.column);
        out.end = editField(static_cast<std::uint8_t>(field.size()), characterClass, kStart,
                            destination.data());
    });
    out.destination = destination;
    out.shown = s.row(kStart.row).substr(kStart.column, field.size());
    return out;
}

// Ins moves the rest right only when the last cell is blank: "123 " becomes "0123", while "1234"
// beeps. On the last cell itself it simply blanks it, even in a full field. Backspace acts as Left
// followed by Del: in "ABCD" from offset 2 it removes B, closes up to "ACD " and leaves offset 1.
// In class N, Right stops on the first blank, so three Rights in "12  " reach offset 2 and the 9
// lands there.
TEST(EditField, KeyTable) {
    const FieldCase cases[] = {
        {"Ins with class N fills with 0", CharClass::Number, "123 ", "Ins Enter", EditEnd::Enter,
         "0123", 0, 0},
        {"Ins with a full field beeps", CharClass::Number, "1234", "Ins Enter", EditEnd::Enter, "",
         1, 0},
        {"Ins with class P fills with -", CharClass::Phone, "55  ", "Right Ins Enter",
         EditEnd::Enter, "5-5 ", 0, 1},
        {"Ins with free text fills with a space", CharClass::Any, "abc ", "Right Ins Enter",
         EditEnd::Enter, "a bc", 0, 1},
        {"Ins at the last cell blanks it", CharClass::Any, "abcd", "Right Right Right Ins Enter",
         EditEnd::Enter, "abc ", 0, 3},
        {"Del closes up and blanks the last cell", CharClass::Name, "ABCD", "Right Del Enter",
         EditEnd::Enter, "ACD ", 0, 1},
        {"Del past the end beeps", CharClass::Name, "AB", "Right Right Del Enter", EditEnd::Enter,
         "", 1, 2},
        {"Backspace deletes to the left", CharClass::Name, "ABCD", "Right Right Backspace Enter",
         EditEnd::Enter, "ACD ", 0, 1},
        {"Backspace at the start beeps", CharClass::Name, "ABCD", "Backspace Enter", EditEnd::Enter,
         "", 1, 0},
        {"Right walks over blanks in class A", CharClass::Name, "AB  ",
         "Right Right Right \"X\" Enter", EditEnd::Enter, "AB X", 0, 4},
        {"Right stops at a blank in class N", CharClass::Number, "12  ",
         "Right Right Right \"9\" Enter", EditEnd::Enter, "129 ", 0, 3},
        {"Right past the end beeps", CharClass::Name, "AB", "Right Right Right Enter",
         EditEnd::Enter, "", 1, 2},
        {"class F refuses Left and Right", CharClass::File, "AB", "Right Left Enter",
         EditEnd::Enter, "", 2, 0},
        {"class G refuses Left and Right", CharClass::Pattern, "AB", "Left Right Enter",
         EditEnd::Enter, "", 2, 0},
        {"Left at the start beeps", CharClass::Name, "AB", "Left Enter", EditEnd::Enter, "", 1, 0},
        {"typing overwrites and moves on", CharClass::Name, "ABCD", "\"xy\" Enter", EditEnd::Enter,
         "xyCD", 0, 2},
        {"typing past the end beeps", CharClass::Name, "AB", "\"xyz\" Enter", EditEnd::Enter, "xy",
         1, 2},
        {"a refused character beeps", CharClass::Number, "12", "\"a\" Enter", EditEnd::Enter, "", 1,
         0},
        {"telephone w becomes W", CharClass::Phone, "  ", "\"w\" Enter", EditEnd::Enter, "W ", 0,
         1},
        {"other extended keys beep", CharClass::Name, "AB", "F1 Home Enter", EditEnd::Enter, "", 2,
         0},
        {"ESC leaves the destination", CharClass::Name, "AB", "\"x\" Esc", EditEnd::Escape, "", 0,
         0},
        {"Enter without a change copies nothing", CharClass::Name, "AB", "Right Enter",
         EditEnd::Enter, "", 0, 1},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The changed flag and the buffer are global, so without this one case would leak into the
        // next.
        resetProgramState();
        VirtualStation s(c.keys);
        Outcome out = editOnScreen(s, c.characterClass, c.field);
        std::string untouched(c.field.size(), '#');
        EXPECT_EQ(out.end, c.end);
        // An Enter after no change and an Esc both leave the filler in place.
        EXPECT_EQ(out.destination, c.after.empty() ? untouched : c.after);
        EXPECT_EQ(s.bells(), c.bells);
        // The offset is checked only for Enter, so the 0 in the Esc row of the table claims
        // nothing.
        if (c.end == EditEnd::Enter) {
            EXPECT_EQ(console.inputCount, c.cursorNumber);
        }
        // What the screen shows is the buffer, in the field's own colour.
        std::string buffer(console.inputBuffer.begin(),
                           console.inputBuffer.begin() + static_cast<long>(c.field.size()));
        // This also holds after Esc: the typed x stays on the screen and in the buffer although it
        // was not copied.
        EXPECT_EQ(out.shown, buffer);
        // Edited and shifted characters must be written in 0Ch, the colour of the cells, and not
        // in a default one.
        for (std::size_t k = 0; k < c.field.size(); ++k)
            EXPECT_EQ(s.attribute(kStart.row, kStart.column + static_cast<int>(k)), 0x0C)
                << "cell " << k;
    }
}

// There is no reset between the two stations on purpose: the second Enter has to find the flag
// that the first session set. The flag is a global, so it outlives the first station.
TEST(EditField, ChangedEnterSetsDataChangedAndUnchangedLeavesIt) {
    resetProgramState();
    {
        VirtualStation s("\"x\" Enter");
        editOnScreen(s, CharClass::Name, "AB");
        EXPECT_EQ(dataChanged, kFlagSet);
    }
    {
        VirtualStation s("Enter");
        editOnScreen(s, CharClass::Name, "AB");
        EXPECT_EQ(dataChanged, kFlagSet);  // no change: the flag stays as an earlier field left it
    }
}

// Esc drops the flag even when an earlier field set it, so it is not just the typed x that is
// taken back.
TEST(EditField, EscClearsDataChangedSetByAnEarlierField) {
    resetProgramState();
    dataChanged = kFlagSet;
    VirtualStation s("\"x\" Esc");
    editOnScreen(s, CharClass::Name, "AB");
    EXPECT_EQ(dataChanged, kFlagClear);
}

// Ctrl-C ends the program from inside the editor, so the rest of the lambda is never reached. The
// x already typed must not get to the destination either.
TEST(EditField, CtrlCQuits) {
    resetProgramState();
    VirtualStation s("\"x\" Ctrl-C Enter");
    std::string destination = "##";
    int status = s.run([&] {
        std::copy_n("AB", 2, console.inputBuffer.begin());
        editField(2, CharClass::Name, {0, 0}, destination.data());
        // Runs only if the editor returns; the comparison with ## below therefore checks both that
        // it did not return and that it copied nothing.
        destination = "returned";
    });
    EXPECT_EQ(status, ExitStatus::kQuit);
    EXPECT_EQ(destination, "##");
}

// Esc ends the session at once, and the arguments must still be in the console state afterwards.
// The destination is compared as a pointer, so the state has to refer to the caller's own bytes.
TEST(EditField, KeepsItsArgumentsInTheConsoleState) {
    resetProgramState();
    VirtualStation s("Esc");
    std::uint8_t destination[3] = {};
    s.run([&] { editField(3, CharClass::Number, {4, 21}, destination); });
    EXPECT_EQ(console.inputMaxLength, 3);
    EXPECT_EQ(console.inputClass, CharClass::Number);
    EXPECT_EQ(console.fieldStart, (bios::CursorPos{4, 21}));
    EXPECT_EQ(console.fieldDestination, destination);
}

}  // namespace
}  // namespace gm::console
