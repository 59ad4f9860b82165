// A sign's text shown in the work area, up to its first full stop.

#include "comm/protocol.h"
#include "console/console.h"
#include "platform/pc.h"

namespace gm::comm {

namespace {
constexpr std::uint8_t kCyan = 0x03;
constexpr int kWorkAreaCells = 559;
}  // namespace

void showSignText(const SignReply& reply) {
    std::uint8_t page = console::console.displayPage;
    bios::setCursorPosition(17, 0, page);
    bios::writeCharAttr(' ', kCyan, kWorkAreaCells, page);
    console::setCursor(17, 20);
    std::string_view text = reply.text();
    std::size_t stop = text.find('.');
    for (char c : text.substr(0, stop)) console::printChar(static_cast<std::uint8_t>(c));
    console::readKey();
}

}  // namespace gm::comm
