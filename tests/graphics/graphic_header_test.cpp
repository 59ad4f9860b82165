/*
 * Pins the byte layout of the 33-byte graphic header and the names that go with it. Names are
 * built to a fixed 20 characters, placed in a header, encoded to bytes and decoded again, so
 * layout and round trip are checked together. The file name of a slot is tested apart from that,
 * as it depends on the slot number alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "graphics/graphic_files.h"
#include "graphics/graphic_header.h"

using namespace gm::graphics;

namespace {

GraphicName nameOf(const std::string& s) {
    // Characters not covered by `s` stay as blankName() set them. The copy has no bound of its
    // own, so `s` may have at most 20 characters.
    GraphicName n = blankName();
    std::copy(s.begin(), s.end(), n.begin());
    return n;
}

}  // namespace

TEST(GraphicHeader, FieldsSitAtTheirOffsetsLittleEndian) {
    GraphicHeader h;
    h.slotMark = DEFINED_SLOT_MARK;
    h.name =
        savedName(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>("STAR"), 4));
    h.speed = 3;
    h.year = 2003;  // 07D3h
    h.day = 31;
    h.month = 12;
    h.minute = 5;
    h.hour = 13;
    h.fields = 0x0102;
    h.length = 0x0080;
    h.height = 24;

    const HeaderBytes b = encodeHeader(h);
    // Words go low byte first: 0x0102 fields become 02 01. The zero high byte of the length is
    // added as a counted string, since a zero inside a literal would end it early.
    const std::string expect = std::string("*STAR               +") +  // 0-20
                               "\x03\xD3\x07\x1F\x0C\x05\x0D\x02\x01\x80" + std::string(1, '\0') +
                               "\x18";
    ASSERT_EQ(expect.size(), GRAPHIC_HEADER_SIZE);
    EXPECT_EQ(std::string(b.begin(), b.end()), expect);
    EXPECT_EQ(decodeHeader(b), h);
}

TEST(GraphicHeader, DecodesBytesWrittenElsewhere) {
    HeaderBytes b{};
    // Every byte names its own offset, so a misplaced field shows where it was read: the year at
    // offsets 22 and 23 is B6 B7, giving 0xB7B6. Impossible dates and sizes must pass through
    // unchanged.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(0xA0 + i);
    const GraphicHeader h = decodeHeader(b);
    EXPECT_EQ(h.slotMark, 0xA0);
    EXPECT_EQ(h.name[0], 0xA1);
    EXPECT_EQ(h.name[19], 0xB4);
    EXPECT_EQ(h.speed, 0xB5);
    EXPECT_EQ(h.year, 0xB7B6);
    EXPECT_EQ(h.day, 0xB8);
    EXPECT_EQ(h.month, 0xB9);
    EXPECT_EQ(h.minute, 0xBA);
    EXPECT_EQ(h.hour, 0xBB);
    EXPECT_EQ(h.fields, 0xBDBC);
    EXPECT_EQ(h.length, 0xBFBE);
    EXPECT_EQ(h.height, 0xC0);
    EXPECT_EQ(encodeHeader(h), b);
    EXPECT_TRUE(h.defined());
    EXPECT_FALSE(decodeHeader(HeaderBytes{}).defined());
}

TEST(GraphicHeader, SavedNameIsPaddedAndMarked) {
    struct Case {
        std::string typed;
        std::string expect;
    };
    // At most 8 typed characters are kept, blanks fill up to 19, and the plus sign is always the
    // 20th.
    const Case cases[] = {
        {"", "                   +"},
        {"A", "A                  +"},
        {"LOGO_1-2", "LOGO_1-2           +"},
        {"TOOLONGNAME", "TOOLONGN           +"},
    };
    for (const Case& c : cases) {
        const GraphicName n = savedName(std::span<const std::uint8_t>(
            reinterpret_cast<const std::uint8_t*>(c.typed.data()), c.typed.size()));
        EXPECT_EQ(std::string(n.begin(), n.end()), c.expect) << c.typed;
    }
    EXPECT_EQ(blankName(), nameOf(""));
}

TEST(GraphicFiles, SlotNamesItsFile) {
    // Slots 0 to 99 map to 101 plus the slot; any other number gives an empty name.
    EXPECT_EQ(graphicFileName(0), "USER101.PIX");
    EXPECT_EQ(graphicFileName(9), "USER110.PIX");
    EXPECT_EQ(graphicFileName(99), "USER200.PIX");
    EXPECT_EQ(graphicFileName(-1), "");
    EXPECT_EQ(graphicFileName(100), "");
}
