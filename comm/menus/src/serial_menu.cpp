// SERIAL COMMUNICATIONS: a direct cable to sign 1 (the primary port) or sign 2 (the secondary
// one); F9 asks which and connects.

#include <cstdint>

#include "comm/communications_screen.h"
#include "comm/link.h"
#include "console/console.h"
#include "data/comm_menus.h"
#include "menu_steps.h"

namespace gm::comm {

namespace {

// The typed sign number, 1 or 2; nullopt for nothing typed, ESC or any other number.
std::optional<int> askDirectSign() {
    const std::optional<int> sign = askSignNumber();
    if (!sign || *sign < 1 || *sign > 2) return std::nullopt;
    return sign;
}

void connectDirect() {
    const std::optional<int> sign = askDirectSign();
    if (!sign) {
        console::beepAndFlush();
        return;
    }
    // A sign 2 without a second port is refused there, with its beep.
    if (!selectDirectPort(*sign)) return;
    connectAndServe(*sign);
}

}  // namespace

void serialCommunicationsScreen() {
    showVideoPage(0);
    console::paintScreen(data::SERIAL_COMMUNICATIONS_SCREEN);
    for (;;) {
        const std::uint16_t key = console::readKey();
        if (key == console::Key::F9)
            connectDirect();
        else if (console::charOf(key) == console::Char::Esc)
            return;
        else
            console::beepAndFlush();
    }
}

}  // namespace gm::comm
