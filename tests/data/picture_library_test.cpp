/*
 * Checks the library of numbered pictures, both as raw bytes and through pictureView and
 * pictureName. The bytes open with a two-byte offset for each picture, followed by records of a
 * four-byte header and the columns of all frames. One table lists the animated pictures, and any
 * number missing from it is taken to be a still. Adding, removing or animating a picture therefore
 * touches that table and the expected number of stills.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/picture_library.h"

namespace gm::data {
namespace {

// What pictureView must report for one animated picture; number counts from 1 and width is that of
// a single frame.
struct Animation {
    int number;
    int frames;
    int width;
    int speed;
};

// Every animated picture: frames x width at speed.
constexpr Animation ANIMATIONS[] = {
    {19, 12, 20, 2}, {26, 6, 58, 3},  {29, 6, 11, 3},  {34, 18, 8, 4},   {35, 12, 13, 3},
    {37, 8, 11, 3},  {39, 4, 21, 2},  {40, 24, 7, 4},  {42, 3, 19, 2},   {51, 20, 17, 4},
    {52, 4, 13, 2},  {53, 8, 10, 3},  {56, 16, 34, 2}, {57, 12, 23, 2},  {59, 4, 20, 2},
    {60, 6, 19, 2},  {61, 14, 14, 3}, {63, 8, 8, 3},   {66, 14, 40, 2},  {67, 6, 11, 2},
    {69, 7, 40, 2},  {70, 20, 12, 3}, {71, 23, 15, 4}, {72, 12, 25, 3},  {73, 8, 25, 2},
    {74, 9, 33, 3},  {75, 9, 19, 3},  {78, 25, 12, 3}, {79, 8, 32, 2},   {80, 8, 9, 3},
    {83, 10, 18, 3}, {84, 10, 18, 2}, {86, 16, 15, 4}, {87, 12, 32, 3},  {89, 23, 32, 3},
    {90, 4, 32, 4},  {91, 24, 10, 4}, {94, 14, 18, 3}, {95, 3, 14, 2},   {96, 15, 32, 2},
    {97, 13, 18, 3}, {98, 10, 23, 3}, {99, 14, 11, 3}, {100, 17, 29, 3},
};

size_t offsetOf(std::span<const uint8_t> bytes, int number) {
    // Numbers start at 1, so picture 1 has its offset at byte 0 and picture 100 at byte 198.
    const size_t slot = static_cast<size_t>(number - 1) * 2;
    return bytes[slot] | static_cast<size_t>(bytes[slot + 1]) << 8;
}

TEST(PictureLibrary, RecordsFollowTheOffsetsToTheEnd) {
    const auto bytes = pictureLibraryBytes();
    // 100 offsets of two bytes each come first. Records then follow in number order, and unlike
    // glyphs no two pictures share one.
    size_t expected = 200;
    for (int n = 1; n <= PICTURE_COUNT; ++n) {
        const size_t at = offsetOf(bytes, n);
        ASSERT_EQ(at, expected) << "picture " << n;
        ASSERT_LT(at + 4, bytes.size()) << "picture " << n;
        // The header stores the frame count less one, so a still holds 0 here.
        const size_t frames = bytes[at] + 1u;
        const size_t width = bytes[at + 1] | static_cast<size_t>(bytes[at + 2]) << 8;
        // Picture 19 has 12 frames of 20 columns: 4 + 240 = 244 bytes to the next record.
        expected = at + 4 + frames * width;
        ASSERT_LE(expected, bytes.size()) << "picture " << n;
    }
    EXPECT_EQ(expected, bytes.size());
}

TEST(PictureLibrary, AnimationsHaveTheirFramesWidthAndSpeed) {
    for (const Animation& a : ANIMATIONS) {
        const PictureView picture = pictureView(a.number);
        EXPECT_EQ(picture.frames, a.frames) << "picture " << a.number;
        EXPECT_EQ(picture.width, a.width) << "picture " << a.number;
        EXPECT_EQ(picture.speed, a.speed) << "picture " << a.number;
    }
}

TEST(PictureLibrary, OtherPicturesAreStillsFiveToThirtyThreeWide) {
    std::set<int> animated;
    for (const Animation& a : ANIMATIONS) animated.insert(a.number);
    int stills = 0;
    for (int n = 1; n <= PICTURE_COUNT; ++n) {
        // The stills come from what the table leaves out, so an animation missing there fails here
        // on its frames and speed.
        if (animated.count(n) != 0) continue;
        ++stills;
        const PictureView picture = pictureView(n);
        EXPECT_EQ(picture.frames, 1) << "picture " << n;
        EXPECT_EQ(picture.speed, 0) << "picture " << n;
        EXPECT_GE(picture.width, 5) << "picture " << n;
        EXPECT_LE(picture.width, 33) << "picture " << n;
    }
    // 100 pictures less the 44 animations; a number entered twice in the table would raise this
    // count.
    EXPECT_EQ(stills, 56);
}

TEST(PictureLibrary, OnlyTheAnchorUsesTheEighthRow) {
    for (int n = 1; n <= PICTURE_COUNT; ++n) {
        const PictureView picture = pictureView(n);
        const bool eighth = std::any_of(picture.columns.begin(), picture.columns.end(),
                                        [](uint8_t c) { return (c & 0x80) != 0; });
        // The test works both ways: picture 82 must light the eighth row somewhere, and the others
        // must not.
        EXPECT_EQ(eighth, n == 82) << "picture " << n;
    }
}

TEST(PictureLibrary, EveryPictureShowsSomethingAndAnimationsMove) {
    for (int n = 1; n <= PICTURE_COUNT; ++n) {
        const PictureView picture = pictureView(n);
        EXPECT_TRUE(std::any_of(picture.columns.begin(), picture.columns.end(),
                                [](uint8_t c) { return c != 0; }))
            << "picture " << n;
        // Equal frames collapse in the set, so its size is the number of different images.
        std::set<std::vector<uint8_t>> distinct;
        for (int f = 0; f < picture.frames; ++f) {
            const auto frame = picture.frame(f);
            distinct.emplace(frame.begin(), frame.end());
        }
        if (picture.frames > 1) {
            // Doubling avoids a fraction: an animation of 3 frames needs 2 different ones, and so
            // does one of 4 or more.
            EXPECT_GE(distinct.size() * 2, static_cast<size_t>(std::min(picture.frames, 4)))
                << "picture " << n << " hardly moves";
        }
        // Each frame shows the picture, not an empty sign, except the odd blink.
        int empty = 0;
        for (int f = 0; f < picture.frames; ++f) {
            const auto frame = picture.frame(f);
            if (std::all_of(frame.begin(), frame.end(), [](uint8_t c) { return c == 0; })) ++empty;
        }
        // At most a quarter of the frames may be empty: 3 of 12, and none for a still, since 1 * 4
        // is more than 1.
        EXPECT_LE(empty * 4, picture.frames) << "picture " << n;
    }
}

TEST(PictureLibrary, NamesAreTheTableOfContentsNames) {
    const std::map<int, std::string> names = {
        {1, "Automobile"}, {14, "Skywriter"},      {19, "Firecracker"},   {28, "Santa's face"},
        {43, "U.S. Flag"}, {44, "Aladdin's Lamp"}, {47, "Table & Chair"}, {60, "Hopping bunny"},
        {66, "cards"},     {73, "KILROY"},         {82, "Anchor"},        {100, "Storm"},
    };
    // Names must match to the letter, capitals and punctuation included.
    for (const auto& [number, name] : names) EXPECT_EQ(pictureName(number), name);
}

TEST(PictureLibrary, NumbersOutsideOneToHundredAreRefused) {
    // Both edges are tried: 0 has no offset, and the slot for 101 would fall on the first record.
    for (int n : {0, -1, 101, 200}) {
        EXPECT_THROW(pictureView(n), std::out_of_range) << n;
        EXPECT_THROW(pictureName(n), std::out_of_range) << n;
    }
}

}  // namespace
}  // namespace gm::data
