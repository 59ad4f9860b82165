// .GRF library files: the header checks, the clamping of length and lines, and byte-exact round
// trips.

#include <gtest/gtest.h>

#include <vector>

#include "graphic_library/library_file.h"

namespace gm::graphics::library {
namespace {

// A library file of `shape` whose bytes after the header count up from `seed`.
std::vector<std::uint8_t> libraryBytes(const GraphicShape& shape, int speed = 3,
                                       std::uint8_t seed = 1) {
    // The four header bytes are speed, fields, length in columns and height in dots.
    std::vector<std::uint8_t> b{
        static_cast<std::uint8_t>(speed), static_cast<std::uint8_t>(shape.fields),
        static_cast<std::uint8_t>(shape.length), static_cast<std::uint8_t>(shape.height)};
    const std::size_t data =
        static_cast<std::size_t>(shape.fields) * bytesPerColumn(shape.height) * shape.length;
    // The step 13 is odd, so 256 bytes pass before a value repeats and a byte read from a wrong
    // place nearby is noticed. With seed 1 the data begins 1, 14, 27.
    for (std::size_t i = 0; i < data; ++i) b.push_back(static_cast<std::uint8_t>(seed + i * 13));
    return b;
}

// The byte a file of `shape` holds for field f, line, column c.
std::uint8_t fileByte(const std::vector<std::uint8_t>& file, const GraphicShape& shape, int f,
                      int line, int c) {
    const std::size_t lines = static_cast<std::size_t>(bytesPerColumn(shape.height));
    // Bytes run by column, then line, then field, with the line count and length of the file
    // itself. Using the loaded, possibly smaller shape here would give wrong places.
    return file[LIBRARY_HEADER_SIZE + (f * lines + line) * shape.length + c];
}

TEST(LibraryFile, RoundTripsAreByteExact) {
    // The larger shapes lie just under the 3,000 data bytes the editor can save: 37 fields of 80
    // columns take 2,960, and 11 fields of 128 columns on two lines take 2,816. One more field
    // would be cut on loading.
    const GraphicShape shapes[] = {
        {1, 1, 7}, {3, 20, 16}, {7, 128, 24}, {37, 80, 7}, {11, 128, 16}};
    for (const GraphicShape& shape : shapes) {
        const std::vector<std::uint8_t> file = libraryBytes(shape, 4);
        // Loading a 7-high graphic clears the eighth bit of every byte, so the input is masked
        // beforehand; otherwise the written file could not equal it.
        std::vector<std::uint8_t> sevenBit = file;
        if (shape.height == 7)
            for (std::size_t i = LIBRARY_HEADER_SIZE; i < sevenBit.size(); ++i) sevenBit[i] &= 0x7F;
        WorkArea work;
        LoadedGraphic loaded;
        ASSERT_EQ(readLibrary(sevenBit, {128, bytesPerColumn(shape.height), 3}, work, loaded),
                  LibraryFault::None);
        EXPECT_EQ(loaded.shape, shape);
        EXPECT_EQ(loaded.speed, 4);
        EXPECT_EQ(writeLibrary(work, shape, loaded.speed), sevenBit)
            << shape.fields << "x" << shape.length;
        EXPECT_EQ(writeLibrary(work, shape, 4).size(), 4 + static_cast<std::size_t>(shape.fields) *
                                                               bytesPerColumn(shape.height) *
                                                               shape.length);
    }
}

TEST(LibraryFile, AThreeLineGraphicOnATwoLineSignIsSixteenHighWithoutItsThirdLine) {
    const GraphicShape file{2, 10, 24};
    const std::vector<std::uint8_t> bytes = libraryBytes(file);
    WorkArea work;
    LoadedGraphic loaded;
    // The context is the displayed length, the lines now in use and the lines the sign is
    // configured for. Three lines in the file are limited to the two configured.
    ASSERT_EQ(readLibrary(bytes, {80, 1, 2}, work, loaded), LibraryFault::None);
    EXPECT_EQ(loaded.shape, (GraphicShape{2, 10, 16}));
    for (int f = 0; f < 2; ++f)
        for (int c = 0; c < 10; ++c) {
            // Field 1 begins at 4 + 3 * 10 = 34 in the file, since the line that is not shown
            // still takes up its bytes. Counting two lines a field would start it at 24.
            EXPECT_EQ(work.fields[f][0][c], fileByte(bytes, file, f, 0, c));
            EXPECT_EQ(work.fields[f][1][c], fileByte(bytes, file, f, 1, c));
            EXPECT_EQ(work.fields[f][2][c], 0) << "the third line is not shown";
        }
    const std::vector<std::uint8_t> saved = writeLibrary(work, loaded.shape, loaded.speed);
    // Four header bytes and 2 fields of 2 lines of 10 columns: 44 bytes.
    EXPECT_EQ(saved.size(), 4u + 2 * 2 * 10) << "nor saved";
    EXPECT_EQ(saved[3], 16);
}

TEST(LibraryFile, TheLinesFollowTheFileOnlyWhenTheyDiffer) {
    struct Case {
        int fileHeight, linesInUse, configured, height;
    };
    // In every row the height comes from the smaller of the file's lines and the configured lines.
    // The lines in use do not limit it: 16 high with one line in use stays 16, and 24 high with
    // two configured becomes 16.
    const Case cases[] = {
        {7, 1, 3, 7},  {16, 2, 3, 16}, {24, 3, 3, 24}, {16, 1, 3, 16}, {24, 1, 2, 16},
        {24, 2, 1, 7}, {16, 3, 1, 7},  {7, 2, 3, 7},   {16, 3, 2, 16},
    };
    for (const Case& c : cases) {
        WorkArea work;
        LoadedGraphic loaded;
        ASSERT_EQ(readLibrary(libraryBytes({1, 4, c.fileHeight}), {128, c.linesInUse, c.configured},
                              work, loaded),
                  LibraryFault::None);
        EXPECT_EQ(loaded.shape.height, c.height)
            << c.fileHeight << " " << c.linesInUse << " " << c.configured;
    }
}

// Only the first 40 of 100 columns are taken, but each line still starts 100 bytes after the one
// before.
TEST(LibraryFile, ALongerFileLoadsItsFirstColumnsWithEachLineFromItsOwnPlace) {
    const GraphicShape file{3, 100, 24};
    const std::vector<std::uint8_t> bytes = libraryBytes(file);
    WorkArea work;
    LoadedGraphic loaded;
    ASSERT_EQ(readLibrary(bytes, {40, 3, 3}, work, loaded), LibraryFault::None);
    EXPECT_EQ(loaded.shape, (GraphicShape{3, 40, 24}));
    for (int f = 0; f < 3; ++f)
        for (int line = 0; line < 3; ++line) {
            for (int c = 0; c < 40; ++c)
                ASSERT_EQ(work.fields[f][line][c], fileByte(bytes, file, f, line, c))
                    << f << line << c;
            // Columns beyond the loaded length must be dark, with nothing of the file's columns 41
            // to 100 spilling into them.
            for (int c = 40; c < 128; ++c) ASSERT_EQ(work.fields[f][line][c], 0);
        }
}

TEST(LibraryFile, ASevenHighGraphicKeepsItsEighthRowDark) {
    // Two lines of three columns: FF 80 7F above and 1 2 3 below. With one configured line the
    // graphic becomes 7 high, so the second line is dropped and bit 7 of the first is cleared: FF
    // becomes 7F and 80 becomes 00.
    std::vector<std::uint8_t> bytes{2, 1, 3, 16, 0xFF, 0x80, 0x7F, 1, 2, 3};
    WorkArea work;
    LoadedGraphic loaded;
    ASSERT_EQ(readLibrary(bytes, {128, 1, 1}, work, loaded), LibraryFault::None);
    EXPECT_EQ(loaded.shape, (GraphicShape{1, 3, 7}));
    EXPECT_EQ(work.fields[0][0][0], 0x7F);
    EXPECT_EQ(work.fields[0][0][1], 0x00);
    EXPECT_EQ(work.fields[0][0][2], 0x7F);
    EXPECT_EQ(work.fields[0][1][0], 0x00);
}

TEST(LibraryFile, FieldsBeyondWhatTheEditorCanSaveAreCut) {
    WorkArea work;
    LoadedGraphic loaded;
    // A field of 128 columns on two lines takes 256 bytes, and 3000 div 256 is 11.
    ASSERT_EQ(readLibrary(libraryBytes({50, 128, 16}), {128, 2, 2}, work, loaded),
              LibraryFault::None);
    EXPECT_EQ(loaded.shape, (GraphicShape{11, 128, 16}));
    // The length is cut to 60 before the fields are counted: 180 bytes a field allow 16, where the
    // file's own 384 would allow only 7.
    ASSERT_EQ(readLibrary(libraryBytes({50, 128, 24}), {60, 3, 3}, work, loaded),
              LibraryFault::None);
    EXPECT_EQ(loaded.shape, (GraphicShape{16, 60, 24}));  // 3000 div 180
}

TEST(LibraryFile, DamagedFilesLeaveTheWorkAreaAsItWas) {
    // 24 bytes: the header and 2 * 2 * 5 of data. Each case below changes one thing in it or cuts
    // it.
    std::vector<std::uint8_t> good = libraryBytes({2, 5, 16});
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        LibraryFault fault;
    };
    std::vector<std::uint8_t> cut = good;
    cut.pop_back();
    auto with = [&](std::size_t at, std::uint8_t v) {
        std::vector<std::uint8_t> b = good;
        b[at] = v;
        return b;
    };
    // The limits are tested one step outside: speed 1 to 4, fields 1 to 50, length 1 to 128.
    // Claiming 3 fields passes the header checks but needs 30 data bytes where there are 20, so
    // the file is too short.
    const Case cases[] = {
        {"empty", {}, LibraryFault::Short},
        {"header cut", {2, 1, 1}, LibraryFault::Short},
        {"data one byte short", cut, LibraryFault::Short},
        {"speed 0", with(0, 0), LibraryFault::Speed},
        {"speed 5", with(0, 5), LibraryFault::Speed},
        {"no fields", with(1, 0), LibraryFault::Fields},
        {"51 fields", with(1, 51), LibraryFault::Fields},
        {"no columns", with(2, 0), LibraryFault::Length},
        {"129 columns", with(2, 129), LibraryFault::Length},
        {"8 high", with(3, 8), LibraryFault::Height},
        {"more fields than bytes", with(1, 3), LibraryFault::Short},
    };
    for (const Case& c : cases) {
        WorkArea work;
        // A marked byte and an unusual shape are set beforehand, so that any write made before the
        // fault is noticed.
        work.fields[4][1][7] = 0x42;
        const WorkArea before = work;
        LoadedGraphic loaded{4, {9, 9, 24}};
        EXPECT_EQ(readLibrary(c.bytes, {128, 2, 3}, work, loaded), c.fault) << c.what;
        EXPECT_TRUE(work == before) << c.what;
        EXPECT_EQ(loaded.shape, (GraphicShape{9, 9, 24})) << c.what;
    }
    // Only missing bytes are a fault; extra ones at the end are ignored.
    good.push_back(0xEE);  // bytes after the fields are not the graphic's
    WorkArea work;
    LoadedGraphic loaded;
    EXPECT_EQ(readLibrary(good, {128, 2, 3}, work, loaded), LibraryFault::None);
}

// Each call has a single value out of range: no fields, 129 columns, a height of 8, speed 0. An
// empty result is how the writer refuses, so a caller must check for it before replacing a file.
TEST(LibraryFile, NothingIsWrittenForAShapeOutsideTheLimits) {
    const WorkArea work;
    EXPECT_TRUE(writeLibrary(work, {0, 5, 7}, 2).empty());
    EXPECT_TRUE(writeLibrary(work, {1, 129, 7}, 2).empty());
    EXPECT_TRUE(writeLibrary(work, {1, 5, 8}, 2).empty());
    EXPECT_TRUE(writeLibrary(work, {1, 5, 7}, 0).empty());
}

}  // namespace
}  // namespace gm::graphics::library
