// The record's defaults and its 208-byte file image.

#include "config/config_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace gm::config {
namespace {

// Pads with spaces to the full width N and cuts longer text at N, so a field never keeps old
// characters. "ACME SIGNS" in a 32-byte field becomes 10 characters and 22 blanks.
template <std::size_t N>
void setText(std::array<char, N>& field, std::string_view text) {
    field.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), N), field.begin());
}

// Copies n bytes starting at offset `at` into a string. The range is not checked, so at + n must
// stay within the 208 bytes.
std::string textAt(const std::array<std::uint8_t, kConfigFileSize>& image, std::size_t at,
                   std::size_t n) {
    return std::string(image.begin() + static_cast<std::ptrdiff_t>(at),
                       image.begin() + static_cast<std::ptrdiff_t>(at + n));
}

TEST(ConfigRecord, DefaultsEncodeAsTheFileOfANewInstallation) {
    const auto image = encodeConfig(ConfigRecord{});
    ASSERT_EQ(image.size(), 208u);
    // The text part is 6 bytes of order number plus six lines of 32: 6 + 192 = 198. An unset text
    // is blanks, not zero bytes.
    EXPECT_TRUE(std::all_of(image.begin(), image.begin() + 198, [](auto b) { return b == ' '; }));
    const std::vector<std::uint8_t> tail(image.begin() + 198, image.end());
    // Two-byte values come low byte first: 80, 0 is the length, then two lines, 'M', '3' and 'T',
    // port base 0 and divisor 0x0030.
    EXPECT_EQ(tail, (std::vector<std::uint8_t>{80, 0, 2, 'M', '3', 'T', 0, 0, 0x30, 0}));
}

TEST(ConfigRecord, EveryFieldLandsAtItsOffsetLittleEndian) {
    ConfigRecord r;
    setText(r.salesOrder, "SO1234");
    setText(r.customer[0], "ACME SIGNS");
    setText(r.customer[1], "12 HIGH STREET");
    setText(r.customer[2], "SPRINGFIELD");
    setText(r.installer[0], "J. SMITH");
    setText(r.installer[1], "LINE TWO");
    // Exactly 32 characters, so the last text field is full and its final '!' must sit at byte
    // 197, right before the length.
    setText(r.installer[2], "01234 567890 CALL BEFORE VISITS!");
    // Both bytes are non-zero and differ, so a swapped byte order would show: 0x30 belongs at 198
    // and 0x01 at 199.
    r.signLength = 0x0130;  // 304
    r.lineCount = 4;
    r.displayMode = 'N';
    r.signModel = '7';
    r.linkKind = 'S';
    r.portBase = 0x03E8;
    r.linkDivisor = 0x000C;
    const auto image = encodeConfig(r);
    EXPECT_EQ(textAt(image, 0, 6), "SO1234");
    EXPECT_EQ(textAt(image, 6, 32), std::string("ACME SIGNS") + std::string(22, ' '));
    EXPECT_EQ(textAt(image, 38, 32), std::string("12 HIGH STREET") + std::string(18, ' '));
    EXPECT_EQ(textAt(image, 70, 32), std::string("SPRINGFIELD") + std::string(21, ' '));
    EXPECT_EQ(textAt(image, 102, 32), std::string("J. SMITH") + std::string(24, ' '));
    EXPECT_EQ(textAt(image, 134, 32), std::string("LINE TWO") + std::string(24, ' '));
    EXPECT_EQ(textAt(image, 166, 32), "01234 567890 CALL BEFORE VISITS!");
    EXPECT_EQ(image[198], 0x30);
    EXPECT_EQ(image[199], 0x01);
    EXPECT_EQ(image[200], 4) << "the line count is the number, not a digit";
    EXPECT_EQ(image[201], 'N');
    EXPECT_EQ(image[202], '7');
    EXPECT_EQ(image[203], 'S');
    EXPECT_EQ(image[204], 0xE8);
    EXPECT_EQ(image[205], 0x03);
    EXPECT_EQ(image[206], 0x0C);
    EXPECT_EQ(image[207], 0x00);

    // Decoding and encoding again must give the same 208 bytes, which covers the fields of the
    // record without comparing them one by one.
    ConfigRecord back;
    decodeConfigOver(image, back);
    EXPECT_EQ(encodeConfig(back), image);
}

// A file shorter than the record overwrites exactly the bytes it holds.
TEST(ConfigRecord, ShortImageOverwritesOnlyWhatItHolds) {
    ConfigRecord source;
    setText(source.salesOrder, "ABCDEF");
    setText(source.customer[0], "CUSTOMER ONE");
    source.signLength = 160;
    source.lineCount = 3;
    source.displayMode = 'N';
    source.signModel = '4';
    source.linkKind = 'P';
    source.portBase = 0x2F8;
    source.linkDivisor = 0x60;
    const auto full = encodeConfig(source);
    const auto defaults = encodeConfig(ConfigRecord{});
    // The lengths include cuts inside two-byte values: 199 splits the length, 205 the port base,
    // 207 the divisor. At 205 the port base 0x2F8 gives its low byte 0xF8, while the high byte
    // stays at the default 0.
    for (std::size_t length : {0u, 1u, 6u, 40u, 199u, 200u, 201u, 204u, 205u, 207u, 208u}) {
        ConfigRecord r;
        decodeConfigOver(std::span(full).first(length), r);
        const auto image = encodeConfig(r);
        for (std::size_t i = 0; i < kConfigFileSize; ++i)
            ASSERT_EQ(image[i], i < length ? full[i] : defaults[i])
                << "file of " << length << " bytes, byte " << i;
    }
}

TEST(ConfigRecord, LoadedValuesAreNotValidated) {
    auto image = encodeConfig(ConfigRecord{});
    image[198] = 0x0F;  // length 15
    image[199] = 0x00;
    image[200] = '2';  // an ASCII digit where the number belongs
    image[201] = 'Q';
    image[202] = '9';
    image[203] = 'X';
    ConfigRecord r;
    // Decoding copies bytes as they are. The '2' at byte 200 therefore becomes a line count of 50,
    // its character code, and not 2.
    decodeConfigOver(image, r);
    EXPECT_EQ(r.signLength, 15);
    EXPECT_EQ(r.lineCount, '2');
    EXPECT_EQ(r.displayMode, 'Q');
    EXPECT_EQ(r.signModel, '9');
    EXPECT_EQ(r.linkKind, 'X');
}

TEST(ConfigRecord, BytesBeyondTheRecordAreIgnored) {
    // 'Z' is 0x5A, so a two-byte field reads 0x5A5A. The 92 bytes after the 208th must leave no
    // trace in the record.
    std::vector<std::uint8_t> bytes(300, 'Z');
    ConfigRecord r;
    decodeConfigOver(bytes, r);
    EXPECT_EQ(r.linkDivisor, 0x5A5A);
    std::array<std::uint8_t, kConfigFileSize> allZ;
    allZ.fill('Z');
    EXPECT_EQ(encodeConfig(r), allZ);
}

}  // namespace
}  // namespace gm::config
