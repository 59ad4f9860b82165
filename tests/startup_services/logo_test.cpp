// The logo screen: the picture files, the text without them, and the notice line.

#include <gtest/gtest.h>

#include <string>

#include "config/logo.h"
#include "console/program_state.h"
#include "test_support/virtual_station.h"

namespace gm::config {
namespace {

using test::VirtualStation;

// A logo file: 7 header bytes of junk and `size` image bytes counting up from `first`.
std::string logoFile(std::size_t size, std::uint8_t first) {
    // The literal is seven characters long, the length of header that showLogo skips, so the first
    // generated byte must land at video offset 0.
    std::string file = "HEADER!";
    for (std::size_t i = 0; i < size; ++i)
        file += static_cast<char>(static_cast<std::uint8_t>(first + i * 7));
    return file;
}

// Repeats the formula of logoFile, so a test can tell what image byte i must be. The value wraps
// at 256: with first = 1, byte 37 is 1 + 259 = 260, stored as 4. Showing the seven header bytes as
// picture would shift the values and fail the comparison.
std::uint8_t imageByte(std::size_t i, std::uint8_t first) {
    return static_cast<std::uint8_t>(first + i * 7);
}

class Logo : public ::testing::Test {
  protected:
    void SetUp() override { resetProgramState(); }
    void TearDown() override {
        // The notice is set outside a station's run and outlives the test that changes it, so the
        // usual text is put back for the tests that follow.
        setLogoNotice("GLOWMARQUEE - message programming station for LED signs");
    }
};

TEST_F(Logo, FullFileFillsTheWholeScreen) {
    VirtualStation s;
    s.writeFile("LOGO.PIC", logoFile(kLogoImageSize, 1));
    s.run([] { showLogo(); });
    ASSERT_EQ(s.video().mode(), 4);
    // Mismatches are counted instead of asserted one by one, so a displaced picture gives one
    // failure and not thousands.
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < kLogoImageSize; ++i) wrong += s.video().peek(i) != imageByte(i, 1);
    EXPECT_EQ(wrong, 0u);
    EXPECT_EQ(s.video().modeControl() & 0x08, 0x08);  // the display is on again
    // With a picture found, neither the prompt nor the notice may be printed.
    EXPECT_EQ(s.transcript(), "");
}

TEST_F(Logo, ShortFileLeavesTheRestBlack) {
    VirtualStation s;
    s.writeFile("LOGO.PIC", logoFile(5000, 3));
    s.run([] {
        // The screen is filled with 0xFF beforehand, so zeros after offset 4999 prove that
        // showLogo cleared the rest and did not merely find it black.
        bios::setVideoMode(4);
        for (std::size_t i = 0; i < kLogoImageSize; ++i) bios::pokeVideo(i, 0xFF);
        showLogo();
    });
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < kLogoImageSize; ++i)
        wrong += s.video().peek(i) != (i < 5000 ? imageByte(i, 3) : 0);
    EXPECT_EQ(wrong, 0u);
}

TEST_F(Logo, LongerFileShowsOnlyItsFirst16KB) {
    VirtualStation s;
    s.writeFile("LOGO.PIC", logoFile(kLogoImageSize + 500, 5));
    s.run([] { showLogo(); });
    EXPECT_EQ(s.video().peek(kLogoImageSize - 1), imageByte(kLogoImageSize - 1, 5));
    EXPECT_EQ(s.video().peek(0), imageByte(0, 5));
}

TEST_F(Logo, LogoPicComesFirstThenAmlogoPic) {
    {
        VirtualStation s;
        // The two files start with different image bytes, so the byte at offset 0 tells which one
        // was shown.
        s.writeFile("logo.pic", logoFile(10, 0x10));
        s.writeFile("amlogo.pic", logoFile(10, 0x80));
        s.run([] { showLogo(); });
        EXPECT_EQ(s.video().peek(0), 0x10);
    }
    {
        VirtualStation s;
        s.writeFile("AMLOGO.PIC", logoFile(10, 0x80));
        s.run([] { showLogo(); });
        EXPECT_EQ(s.video().peek(0), 0x80);
        EXPECT_EQ(s.transcript(), "");
    }
}

TEST_F(Logo, FileShorterThanItsHeaderShowsBlack) {
    VirtualStation s;
    // Four bytes are less than the header, so no image byte is left. The file still counts as
    // found: text drawn in this graphics mode would light pixels.
    s.writeFile("LOGO.PIC", "HEAD");
    s.run([] { showLogo(); });
    std::size_t lit = 0;
    for (std::size_t i = 0; i < kLogoImageSize; ++i) lit += s.video().peek(i) != 0;
    EXPECT_EQ(lit, 0u);
}

TEST_F(Logo, WithoutAFileTheTextsAndTheNoticeAreShown) {
    setLogoNotice("Acme Signs, Springfield");
    VirtualStation s;
    s.run([] { showLogo(); });
    ASSERT_EQ(s.video().mode(), 4);
    EXPECT_EQ(s.row(8), "        NO LOGO IMAGE FILE FOUND        ");
    EXPECT_EQ(s.row(10), "        PRESS ANY KEY TO CONTINUE       ");
    for (int r = 11; r <= 15; ++r) EXPECT_EQ(s.row(r), std::string(40, ' ')) << "row " << r;
    EXPECT_EQ(s.row(16), "Acme Signs, Springfield                 ");
    EXPECT_EQ(s.video().modeControl() & 0x08, 0x08);
}

TEST_F(Logo, NoticeLines) {
    struct Case {
        const char* name;
        const char* utf8;
        std::vector<std::string> lines;
    };
    // Lines break at the last blank that fits: "GLOWMARQUEE - message programming" has 33
    // characters and " station" would make 41. A word of 45 letters is cut after 40, and its other
    // five begin the next line. A run of control characters becomes one blank, and none is left at
    // the end. Some literals are split so that a following letter is not read as part of the hex
    // escape.
    const Case cases[] = {
        {"short", "Acme Signs", {"Acme Signs"}},
        {"empty", "", {}},
        {"broken at a blank",
         "GLOWMARQUEE - message programming station for LED signs",
         {"GLOWMARQUEE - message programming", "station for LED signs"}},
        {"exactly one line",
         "1234567890123456789012345678901234567890",
         {"1234567890123456789012345678901234567890"}},
        {"long word cut",
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRS x",
         {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMN", "OPQRS x"}},
        {"controls become blanks", "Line\r\none\ttab\a", {"Line one tab"}},
        {"dollar is text", "Price $5", {"Price $5"}},
        {"code page 437",
         "Caf\xc3\xa9 \xc2\xb0"
         "C",
         {"Caf\x82 \xf8"
          "C"}},
        {"no CP437 form", "\xe2\x82\xac 5", {"? 5"}},
        {"malformed UTF-8",
         "a\xff"
         "b\xc3",
         {"a?b?"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(logoNoticeLines(c.utf8, 40), c.lines);
    }
}

}  // namespace
}  // namespace gm::config
