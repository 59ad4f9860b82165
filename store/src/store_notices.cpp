// The data store's notices on the console.

#include "store_notices.h"

#include "console/console.h"
#include "platform/pc.h"
#include "store/ramdisk.h"
#include "store_texts/store_texts.h"

namespace gm::store {

namespace {

using console::Char::Enter;
using console::Char::Esc;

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
        if (c == Enter || c == Esc) return;
    }
}

}  // namespace

void showDiskErrorAndQuit(std::string_view text, std::uint16_t value) {
    console::setTextMode();
    console::printHexWordAtTopLeft(value);
    console::printText(text);
    console::printText(data::DISK_ERROR_PROMPT_TEXT);
    console::readKey();
    quitAfterDiskError();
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
        std::uint8_t ch = console::charOf(console::readKey());
        if (ch == Enter || ch == Esc) return false;
        console::beepAndFlush();
    }
}

}  // namespace gm::store
