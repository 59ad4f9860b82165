// A test card shown until the main control menu exists: text in several attributes, then a
// mode-4 pattern, so that the whole pipeline from video RAM to the screen can be seen.

#include <string_view>

#include "frame/station.h"
#include "platform/pc.h"

namespace gm::frame {

namespace {

void writeAt(std::uint8_t row, std::uint8_t column, std::string_view text, std::uint8_t attr) {
    for (char c : text) {
        bios::setCursorPosition(row, column++);
        bios::writeCharAttr(static_cast<std::uint8_t>(c), attr);
    }
}

void textCard() {
    bios::setVideoMode(3);
    pc::out(0x3D8, 0x09);  // display on, blinking off: bright backgrounds
    writeAt(0, 28, "GLOWMARQUEE TEST CARD", 0x0B);
    for (int colour = 0; colour < 16; ++colour) {
        auto row = static_cast<std::uint8_t>(3 + colour);
        writeAt(row, 4, "  colour  ", static_cast<std::uint8_t>(colour << 4 | (colour < 8 ? 15 : 0)));
        writeAt(row, 16, "Sample text in this colour", static_cast<std::uint8_t>(colour ? colour : 8));
    }
    for (int ch = 0; ch < 256; ++ch) {
        bios::setCursorPosition(static_cast<std::uint8_t>(3 + ch / 32), static_cast<std::uint8_t>(46 + ch % 32));
        bios::writeCharAttr(static_cast<std::uint8_t>(ch), 0x0E);
    }
    writeAt(22, 16, "Any key: graphics pattern    F10: leave", 0x0A);
    bios::setCursorPosition(24, 0);
}

void graphicsCard() {
    bios::setVideoMode(4);
    pc::out(0x3D9, 0x00);  // palette 0: green, red, brown
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            std::uint8_t value = static_cast<std::uint8_t>(((x / 40) + (y / 25)) % 4);
            std::size_t at = platform::Video::pixelByteOffset(x, y);
            std::uint8_t b = bios::peekVideo(at);
            int shift = 6 - 2 * (x & 3);
            bios::pokeVideo(at, static_cast<std::uint8_t>((b & ~(3 << shift)) | value << shift));
        }
    bios::setCursorPosition(12, 12);
    for (char c : std::string_view("MODE 4 CARD")) bios::teletype(static_cast<std::uint8_t>(c), 3);
}

}  // namespace

void runStation(std::string_view) {
    for (;;) {
        textCard();
        if (bios::waitKey() == 0x4400) dos::terminate(0);
        graphicsCard();
        if (bios::waitKey() == 0x4400) dos::terminate(0);
    }
}

}  // namespace gm::frame
