// SPECIAL LIBRARY INPUT SELECTION driven by keys on a virtual station: its texts and colours, the
// list, load, save with its questions, delete, and what a damaged or missing file does.

#include <sys/stat.h>

#include "console/console.h"
#include "data/library_screens.h"
#include "graphic_library/library_file.h"
#include "graphic_library/library_screen.h"
#include "graphic_library/name_list.h"
#include "selection_station.h"

namespace gm::graphics::library {
namespace {

using testing::EditorDouble;
using testing::SelectionStation;

// Each test drives libraryScreen through the station's key steps, then judges it by the snapshots,
// the bell count, the files left on drive B: and the editor double's fields.
class LibraryScreen : public SelectionStation {
  protected:
    // The result is true only if the screen returned before the keys ran out, so a key list has to
    // end with one that leaves the screen, such as Esc or a successful load.
    bool runLibrary(const std::vector<std::string>& keys) {
        return run(keys, [this] { libraryScreen(editor); });
    }
    // A drawing in the editor: `shape` with patterned columns, named STAR.
    void drawInEditor(const GraphicShape& shape, int speed = 3) {
        // Writes just the cells inside the shape and leaves the rest of the work area as it was.
        // The three factors make neighbouring fields, lines and columns differ, so swapped indexes
        // show up. Seven-high shapes keep bit 7 clear.
        for (int f = 0; f < shape.fields; ++f)
            for (int line = 0; line < bytesPerColumn(shape.height); ++line)
                for (int c = 0; c < shape.length; ++c)
                    editor.work.fields[f][line][c] = static_cast<std::uint8_t>(
                        (f * 31 + line * 7 + c * 3 + 1) & (shape.height == 7 ? 0x7F : 0xFF));
        editor.shapeNow = shape;
        editor.speedNow = speed;
        editor.nameNow = stemName("STAR");
    }
    static std::vector<std::uint8_t> libraryFile(const GraphicShape& shape, std::uint8_t fill) {
        // Four leading bytes, then one fill byte for each column of each line of each field: {2,
        // 5, 16} gives 4 + 2 * 2 * 5 = 24 bytes. Shape values are cut to a byte.
        std::vector<std::uint8_t> b{2, static_cast<std::uint8_t>(shape.fields),
                                    static_cast<std::uint8_t>(shape.length),
                                    static_cast<std::uint8_t>(shape.height)};
        b.resize(4 + static_cast<std::size_t>(shape.fields) * bytesPerColumn(shape.height) *
                         shape.length,
                 fill);
        return b;
    }
    // The list entry highlighted in a snapshot, or -1.
    static int highlighted(const testing::Snapshot& s, int count) {
        // A second highlighted name fails the test but does not stop the scan, so the last one
        // found is returned.
        int found = -1;
        for (int i = 0; i < count; ++i)
            if (s.attribute(nameRow(i), nameColumn(i)) == data::LibraryColour::kSelected) {
                EXPECT_EQ(found, -1) << "two names highlighted";
                found = i;
            }
        return found;
    }
};

// The snapshot is taken before x is typed, so it shows the untouched opening screen with no bells,
// while the station's own count afterwards includes the one for x.
TEST_F(LibraryScreen, PaintsItsRecordsAndGivesTheEditorItsGraphicsScreenBack) {
    bool restored = false;
    ASSERT_TRUE(run({"!x", "Esc"}, [&] {
        bios::setVideoMode(4);  // as the sign screen sets it, the mode-control value left as it was
        console::console.videoModeControl = 0x01;
        // Marks every 97th byte of the 16 KB of video memory with the low byte of its own offset,
        // e.g. offset 291 (0x123) holds 0x23. Text painted over the picture and not put back would
        // break the pattern.
        for (std::size_t i = 0; i < 16384; i += 97)
            bios::pokeVideo(i, static_cast<std::uint8_t>(i));
        libraryScreen(editor);
        // Read inside the run, straight after the screen returns. The mode-control value must come
        // back as 0x02 although it went in as 0x01, so merely restoring the old value fails here.
        restored = bios::videoMode() == 4 && console::console.videoModeControl == 0x02;
        for (std::size_t i = 0; i < 16384; i += 97)
            restored = restored && bios::peekVideo(i) == static_cast<std::uint8_t>(i);
    }));
    EXPECT_TRUE(restored);
    const testing::Snapshot& s = snapshots.at(0);
    EXPECT_EQ(s.text(0, 19, 41), " --- SPECIAL LIBRARY INPUT SELECTION --- ");
    EXPECT_EQ(s.text(10, 27, 30), "Place LIBRARY disk in Drive B:");
    EXPECT_EQ(s.text(11, 27, 21), "        Press <ENTER>");
    EXPECT_EQ(s.text(23, 0, 79),
              "  F2 - Load Library file  F5 - Save to Library  ESC - Return to graphic edit   ");
    EXPECT_EQ(s.text(24, 0, 26), "  F4 - Delete Library File");
    EXPECT_EQ(s.text(8, 25, 1), "\u2554");  // the box's corners
    EXPECT_EQ(s.text(13, 25, 1), "\u255a");
    EXPECT_EQ(s.text(22, 0, 1), "\u2550");  // the double line
    for (int row : {2, 7, 18, 20}) EXPECT_EQ(s.attribute(row, 40), 0x0E) << row;
    EXPECT_EQ(s.attribute(19, 40), 0x0C);
    EXPECT_EQ(s.bells, 0u);
    EXPECT_EQ(station->bells(), 1u) << "x is refused";
}

TEST_F(LibraryScreen, WithoutFilesAGraphicCanStillBeSavedUnderItsOwnOrATypedName) {
    drawInEditor({2, 10, 16});
    // Space dismisses the message about the empty disk. The first F5 is answered with Enter alone,
    // the second with a typed name in small letters, which reaches the disk as ONE.GRF. Neither
    // file exists yet, so no replace question takes up a key.
    ASSERT_TRUE(runLibrary({"Enter", "!Space", "F5", "Enter", "F5", "TEXT:one", "Enter", "!Esc"}));
    EXPECT_EQ(snapshots.at(0).text(19, 10, 59),
              "**** No Library Files found, Press any key to continue ****");
    EXPECT_EQ(snapshots.at(0).attribute(19, 10), 0x0C);
    // Saving leaves the drawing alone, so the expected bytes can be built from the editor after
    // the run: 4 + 2 fields * 2 lines * 10 columns = 44.
    const std::vector<std::uint8_t> want = writeLibrary(editor.work, {2, 10, 16}, 3);
    ASSERT_EQ(want.size(), 4u + 2 * 2 * 10);
    EXPECT_EQ(read("STAR.GRF"), want) << "an empty answer saves under the graphic's name";
    EXPECT_EQ(read("ONE.GRF"), want);
    EXPECT_EQ(editor.nameText(), "ONE                 ") << "the name becomes the saved stem";
    const testing::Snapshot& list = snapshots.at(1);
    EXPECT_EQ(list.text(2, 1, 20), "ONE       STAR      ") << "sorted by name";
    EXPECT_EQ(highlighted(list, 2), 0);
    EXPECT_EQ(list.bells, 0u);
}

// Two editors use one station in turn: the first saves COPY and leaves with Esc, the second finds
// COPY as the sole, highlighted entry and loads it with Enter. Both have three sign lines, so the
// 24-high shape is not cut down.
TEST_F(LibraryScreen, ADrawingSavedIsLoadedByteForByteIntoAnotherGraphic) {
    drawInEditor({3, 20, 24}, 4);
    editor.signLines = 3;
    EditorDouble second;
    second.signLines = 3;
    // This cell lies outside the 3 x 20 x 24 shape, so the later comparison of whole work areas
    // fails if a load overwrites only the cells it needs.
    second.work.fields[10][2][100] = 0xFF;  // the whole work area is cleared by a load
    ASSERT_TRUE(run({"Enter", "Space", "F5", "TEXT:COPY", "Enter", "Esc", "Enter", "Enter"}, [&] {
        libraryScreen(editor);
        EXPECT_EQ(dataChanged, kFlagClear) << "a save changes nothing in the editor";
        libraryScreen(second);
    }));
    EXPECT_EQ(second.taken, 1);
    EXPECT_TRUE(second.work == editor.work);
    EXPECT_EQ(second.shapeNow, (GraphicShape{3, 20, 24}));
    EXPECT_EQ(second.speedNow, 4);
    EXPECT_EQ(second.nameText(), "COPY                ");
    EXPECT_EQ(dataChanged, kFlagSet);
}

TEST_F(LibraryScreen, AThreeLineGraphicLoadedOnATwoLineSignIsSixteenHigh) {
    files = {{"TALL.GRF", libraryFile({1, 30, 24}, 0x5A)}};
    editor.signLength = 20;
    ASSERT_TRUE(runLibrary({"Enter", "F2"}));
    EXPECT_EQ(editor.shapeNow, (GraphicShape{1, 20, 16}));
    EXPECT_EQ(editor.work.fields[0][1][19], 0x5A);
    EXPECT_EQ(editor.work.fields[0][1][20], 0x00);
    EXPECT_EQ(editor.work.fields[0][2][0], 0x00);
}

TEST_F(LibraryScreen, TheListIsSortedAndTheHighlightMoves) {
    struct Case {
        std::vector<std::string> keys;
        int selected;
        std::size_t bells;
    };
    // Eight names fill a row, so Down adds 8 and Up takes 8 away: Down, Right, Up goes 0, 8, 9, 1.
    // A move to a place without a name beeps and leaves the highlight, as from 2, where Down would
    // need entry 10 of a list ending at 9.
    const Case cases[] = {
        {{}, 0, 0},
        {{"Right"}, 1, 0},
        {{"Down"}, 8, 0},
        {{"Down", "Right", "Up"}, 1, 0},
        {{"End"}, 9, 0},
        {{"End", "Home"}, 0, 0},
        {{"Left"}, 0, 1},
        {{"Up"}, 0, 1},
        {{"Right", "Down"}, 9, 0},
        {{"Right", "Right", "Down"}, 2, 1},
        {{"End", "Right"}, 9, 1},
    };
    for (const Case& c : cases) {
        // One test body runs the screen many times, so the station state is reset by hand.
        // Snapshots and files would otherwise pile up, and at(0) would keep showing the first
        // case.
        SetUp();
        snapshots.clear();
        files.clear();
        for (const char* n :
             {"KAPPA", "ALPHA", "JOTA", "BETA", "IOTA", "CHI", "ETA", "DELTA", "GAMMA", "ZETA"})
            files.push_back({std::string(n) + ".GRF", libraryFile({1, 1, 7}, 1)});
        std::vector<std::string> keys{"Enter"};
        keys.insert(keys.end(), c.keys.begin(), c.keys.end());
        keys.push_back("!Esc");
        ASSERT_TRUE(runLibrary(keys));
        const testing::Snapshot& s = snapshots.at(0);
        EXPECT_EQ(
            s.text(2, 0, 80),
            " ALPHA     BETA      CHI       DELTA     ETA       GAMMA     IOTA      JOTA     ");
        EXPECT_EQ(s.text(3, 0, 21), " KAPPA     ZETA      ");
        EXPECT_EQ(highlighted(s, 10), c.selected) << c.keys.size();
        EXPECT_EQ(s.bells, c.bells) << c.keys.size();
    }
}

// The 112 places are 14 rows of 8, rows 2 to 15. The last, index 111, is at row 2 + 111 / 8 = 15
// and column 1 + 7 * 10 = 71. G1111 there means the first 112 names in order were kept and G1112
// to G1119 dropped.
TEST_F(LibraryScreen, AtMost112NamesAreListed) {
    for (int i = 0; i < 120; ++i)
        files.push_back({"G" + std::to_string(1000 + i) + ".GRF", libraryFile({1, 1, 7}, 1)});
    ASSERT_TRUE(runLibrary({"Enter", "End", "!Esc"}));
    const testing::Snapshot& s = snapshots.at(0);
    EXPECT_EQ(s.text(15, 71, 5), "G1111");
    EXPECT_EQ(highlighted(s, 112), 111);
    EXPECT_EQ(s.text(16, 0, 10), "          ");
}

TEST_F(LibraryScreen, ABlankNameBeepsAndSavesNothing) {
    // Nothing was drawn, so the editor has no name to fall back on and an empty answer is refused.
    // The second snapshot, taken before Esc, holds the bell.
    ASSERT_TRUE(runLibrary({"Enter", "Space", "F5", "!Enter", "!Esc"}));
    EXPECT_EQ(snapshots.at(0).text(16, 15, 15), "Current name - ");
    EXPECT_EQ(snapshots.at(0).text(17, 15, 24), "Input name to save as - ");
    EXPECT_EQ(snapshots.at(1).bells, 1u);
    EXPECT_TRUE(std::filesystem::is_empty(b()));
}

TEST_F(LibraryScreen, AnExistingFileIsReplacedOnlyWhenTheAnswerIsYes) {
    const std::vector<std::uint8_t> old = libraryFile({1, 4, 7}, 0x11);
    files = {{"STAR.GRF", old}};
    drawInEditor({1, 6, 7});
    // Three saves meet the question: n keeps the old file, x and Enter end in a replacement, and
    // Esc at the third leaves the screen. The old file has 8 bytes and the new one 10, so the
    // final comparison tells them apart by size too.
    ASSERT_TRUE(runLibrary(
        {"Enter", "F5", "Enter", "!n", "F5", "Enter", "x", "Enter", "F5", "Enter", "Esc"}));
    EXPECT_EQ(snapshots.at(0).text(19, 10, 55),
              "**** Library file already exists, replace (Y) or N ****");
    EXPECT_EQ(read("STAR.GRF"), writeLibrary(editor.work, {1, 6, 7}, 3))
        << "replaced after N, x, Enter";
}

TEST_F(LibraryScreen, NoIsNoAndEscReturnsToTheEditor) {
    const std::vector<std::uint8_t> old = libraryFile({1, 4, 7}, 0x11);
    files = {{"STAR.GRF", old}};
    drawInEditor({1, 6, 7});
    // Esc is pressed while the second replace question is open, and no key follows it. The run
    // succeeds only if that single Esc leaves the whole screen, not just the question.
    ASSERT_TRUE(runLibrary({"Enter", "F5", "Enter", "N", "F5", "Enter", "Esc"}));
    EXPECT_EQ(read("STAR.GRF"), old);
}

TEST_F(LibraryScreen, ADirectoryCanBeTypedAndAWrongOneIsSaid) {
    files = {{"LIBS/INSIDE.GRF", libraryFile({1, 2, 7}, 3)},
             {"OUTSIDE.GRF", libraryFile({1, 2, 7}, 3)}};
    // Alt-L is pressed before the disk prompt is answered, and again after the error is dismissed.
    // The second path is in small letters with a closing backslash, and must still open LIBS and
    // list INSIDE rather than OUTSIDE from the root.
    ASSERT_TRUE(runLibrary({"Alt-L", "!TEXT:B:\\NONE", "!Enter", "!Space", "Alt-L",
                            "TEXT:b:\\libs\\", "Enter", "!Esc"}));
    EXPECT_EQ(snapshots.at(0).text(16, 15, 21), "Enter library path - ");
    EXPECT_EQ(snapshots.at(2).text(19, 10, 59),
              "**** Invalid path specified, Press any key to continue ****");
    EXPECT_EQ(snapshots.at(3).text(16, 0, 80), std::string(80, ' ')) << "the question is cleared";
    EXPECT_EQ(snapshots.at(3).text(19, 0, 80), std::string(80, ' '));
    EXPECT_EQ(snapshots.at(3).text(2, 1, 10), "INSIDE    ");
}

TEST_F(LibraryScreen, ADamagedOrMissingFileIsSaidAndTheGraphicStays) {
    std::vector<std::uint8_t> damaged = libraryFile({2, 5, 16}, 9);
    // One byte short of the 24 its shape calls for, so the length alone gives the damage away.
    damaged.pop_back();
    files = {{"BAD.GRF", damaged}, {"GONE.GRF", libraryFile({1, 1, 7}, 1)}};
    drawInEditor({1, 3, 7});
    const WorkArea before = editor.work;
    // Runs after the list has been read, so GONE is still shown and highlighted when F2 tries to
    // load it.
    calls = {[this] { std::filesystem::remove(b() / "GONE.GRF"); }};
    ASSERT_TRUE(runLibrary({"Enter", "Enter", "!Space", "!Right", "CALL:0", "F2", "!Esc"}));
    EXPECT_EQ(snapshots.at(0).text(19, 10, 57),
              "**** Library File damaged, Press any key to continue ****");
    EXPECT_EQ(snapshots.at(1).text(19, 0, 80), std::string(80, ' '));
    EXPECT_EQ(snapshots.at(2).text(19, 10, 59),
              "**** Library File not found, Press any key to continue ****");
    // Neither failed load may hand anything to the editor: no graphic taken, the work area equal
    // to the copy made before the run, and the change flag still clear.
    EXPECT_EQ(editor.taken, 0);
    EXPECT_TRUE(editor.work == before);
    EXPECT_EQ(dataChanged, kFlagClear);
}

TEST_F(LibraryScreen, AFileThatCannotBeCreatedIsADosError) {
    drawInEditor({1, 3, 7});
    // The folder is made inside run(), so its write permission can only be removed by a step
    // during the run. The mode is put back afterwards to make the folder writable again. The
    // account running the test must be one that folder permissions bind, which root is not.
    calls = {[this] { ::chmod(b().c_str(), 0555); }};
    ASSERT_TRUE(
        runLibrary({"CALL:0", "Enter", "Space", "F5", "TEXT:ONE", "Enter", "!Space", "Esc"}));
    ::chmod(b().c_str(), 0755);
    EXPECT_EQ(snapshots.at(0).text(19, 5, 67),
              "**** Unable to save, DOS file error, Press any key to continue ****");
    EXPECT_FALSE(exists("ONE.GRF"));
    // The name follows a save only once the file is written, so a failed save keeps STAR.
    EXPECT_EQ(editor.nameText(), "STAR                ");
}

TEST_F(LibraryScreen, DeleteRemovesTheFilesThatMatch) {
    files = {{"ONE.GRF", libraryFile({1, 1, 7}, 1)},
             {"ONCE.GRF", libraryFile({1, 1, 7}, 1)},
             {"TWO.GRF", libraryFile({1, 1, 7}, 1)}};
    // Names are typed without the extension. ONE must match in full, so ONCE survives, and the
    // question mark in T?O stands for the W of TWO. After each deletion the list is read again and
    // closes up.
    ASSERT_TRUE(
        runLibrary({"Enter", "F4", "!TEXT:ONE", "Enter", "!F4", "TEXT:T?O", "Enter", "!Esc"}));
    EXPECT_EQ(snapshots.at(0).text(16, 15, 38), "Input name of Library to be deleted - ");
    EXPECT_EQ(snapshots.at(1).text(2, 0, 30), " ONCE      TWO                ");
    EXPECT_EQ(snapshots.at(2).text(2, 0, 30), " ONCE                         ");
    EXPECT_TRUE(exists("ONCE.GRF"));
}

TEST_F(LibraryScreen, EscapeReturnsFromTheMessageAndCtrlCEndsTheProgram) {
    EXPECT_TRUE(runLibrary({"Enter", "Esc"}));
    // Ctrl-C ends the program from inside the screen, so the line after the call that marks a
    // return is not reached and the run reports false.
    EXPECT_FALSE(runLibrary({"Enter", "Space", "Ctrl-C"}));
}

}  // namespace
}  // namespace gm::graphics::library
