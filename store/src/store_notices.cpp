// The data store's notices on the console.

#include "store_notices.h"

#include "platform/pc.h"
// console.h uses the platform's types without including them.
#include "console/console.h"
#include "store/ramdisk.h"
#include "store_texts/store_texts.h"

namespace gm::store {

namespace {

constexpr std::uint8_t kEnter = 0x0D;
constexpr std::uint8_t kEsc = 0x1B;

// Reads characters without echo until Enter or ESC. The first read empties the keyboard buffer;
// an extended key reads as 00h and its scan code, which is passed over so that it cannot pass
// for Enter or ESC.
void waitForEnterOrEsc() {
    std::optional<std::uint8_t> ch = dos::flushAndInput(0x08);
    for (;;) {
        std::uint8_t c = ch ? *ch : dos::readCharNoEcho();
        ch.reset();
        if (c == 0x00) {
            dos::readCharNoEcho();
            continue;
        }
        if (c == kEnter || c == kEsc) return;
    }
}

}  // namespace

void showDiskErrorAndQuit(std::string_view text, std::uint16_t value) {
    console::setTextMode();
    console::printHexWordAtTopLeft(value);
    console::printText(text);
    console::printText(data::DISK_ERROR_PROMPT_TEXT);
    console::readKey();
    quitProgram();
}

void showRamDiskEnd(std::string_view kind) {
    console::printText(data::RAMDISK_END_TEXT);
    console::printText(kind);
    console::printText(data::RAMDISK_END_PROMPT_TEXT);
    waitForEnterOrEsc();
}

void showLimitReached(std::string_view limitText) {
    console::printText(limitText);
    console::printText(data::LIMIT_PROMPT_TEXT);
    console::readKey();
}

bool checkCapacity(std::uint32_t length, std::uint16_t available) {
    if (blocksNeeded(length) <= available) return true;
    console::setTextMode();
    console::paintScreen(data::RAMDISK_FULL_BOX);
    console::beepAndFlush();
    for (;;) {
        auto ch = static_cast<std::uint8_t>(console::readKey() & 0xFF);
        if (ch == kEnter || ch == kEsc) return false;
        console::beepAndFlush();
    }
}

}  // namespace gm::store
