// Picture references as a reader finds them: brackets and braces, the last three digits, ends of
// a pending number, and the sources the numbers select.

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "message/picture_reference.h"

namespace gm::message {
namespace {

// Views the characters as unsigned bytes without copying them; the returned vector owns its
// numbers, so it may outlive the text.
std::vector<std::uint16_t> numbersIn(std::string_view s) {
    return pictureNumbers(std::span(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
}

// A number is delivered when something ends it, not when its digits are complete: a separator, a
// control code, the closing bracket or the end code. Only three digits are kept, so 1234 gives
// 234. In [A5] the letter A is 41h, whose low four bits are 1, and 1 * 10 + 5 = 15.
TEST(PictureReference, NumbersDrawn) {
    struct {
        const char* what;
        std::string_view record;
        std::vector<std::uint16_t> want;
    } cases[] = {
        {"[5]", "\x97[5]\x80", {5}},
        {"braces read like brackets", "\x97\x7B\x35\x7D\x80", {5}},
        {"[105]", "\x97[105]\x80", {105}},
        {"[0] is drawn as nothing", "\x97[0]\x80", {0}},
        {"[250]", "\x97[250]\x80", {250}},
        {"two numbers", "\x97[1,34]\x80", {1, 34}},
        {"the last three digits count", "\x97[1234]\x80", {234}},
        {"a space ends the number", "\x97[1 2]\x80", {1, 2}},
        {"a panel end ends the number", "\x97[12\r3]\x80", {12, 3}},
        {"a control code ends the number",
         "\x97[7\x87"
         "8]\x80",
         {7, 8}},
        {"empty brackets", "\x97[]\x80", {}},
        {"separators alone", "\x97[,,]\x80", {}},
        {"digits outside",
         "\x97"
         "12 34\r\x80",
         {}},
        {"the end code ends a pending number", "\x97[9\x80", {9}},
        {"bytes after the end code are ignored", "\x97[5]\x80[6]", {5}},
        {"a mode code ends the number",
         "\x97[3\x97"
         "4]\x80",
         {3, 4}},
        {"a letter inside counts with its low four bits", "\x97[A5]\x80", {15}},
    };
    for (const auto& c : cases) EXPECT_EQ(numbersIn(c.record), c.want) << c.what;
}

// Feeds the reader byte by byte to see its state between bytes, which pictureNumbers does not
// show. The panel end delivers the pending 12 but does not close the bracket, so digits on the
// next panel would still belong to the reference.
TEST(PictureReference, APanelEndLeavesTheReferenceOpen) {
    PictureReferenceReader r;
    std::string_view bytes = "[12\r";
    std::vector<std::uint16_t> drawn;
    for (char c : bytes)
        if (auto n = r.feed(static_cast<std::uint8_t>(c))) drawn.push_back(*n);
    EXPECT_EQ(drawn, std::vector<std::uint16_t>{12});
    EXPECT_TRUE(r.referenceOpen());
    // The closing bracket returns no number here, since 12 was already delivered; returning it
    // again would draw the picture twice.
    EXPECT_FALSE(r.feed(']'));  // nothing pending any more
    EXPECT_FALSE(r.referenceOpen());
}

// Checks both sides of every border: 1 to 100 are built-in pictures under their own number, 101 to
// 200 are user graphics numbered from 1 (105 - 100 = 5), and 0 and anything from 201 up select
// nothing.
TEST(PictureReference, Sources) {
    struct {
        std::uint16_t number;
        PictureSelection want;
    } cases[] = {
        {0, {}},
        {1, {PictureSource::BuiltIn, 1}},
        {5, {PictureSource::BuiltIn, 5}},
        {100, {PictureSource::BuiltIn, 100}},
        {101, {PictureSource::UserGraphic, 1}},
        {105, {PictureSource::UserGraphic, 5}},
        {200, {PictureSource::UserGraphic, 100}},
        {201, {}},
        {250, {}},
        {999, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(selectPicture(c.number), c.want) << c.number;
}

}  // namespace
}  // namespace gm::message
