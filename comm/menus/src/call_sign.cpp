// Connecting (F9 on the communications screens): the call, page 1 coloured, the wake-up, the
// link time, then the connected menu.

#include <cstdio>
#include <string>

#include "comm/communications_screen.h"
#include "comm/link.h"
#include "comm/protocol.h"
#include "comm/sign_directory.h"
#include "comm/transmission.h"
#include "connected_menu.h"
#include "console/console.h"
#include "data/comm_menus.h"
#include "menu_steps.h"
#include "platform/pc.h"

namespace gm::comm {

namespace {

// Brings up the link to one sign and hands over to the connected menu. callSign records the sign
// in commMenus, ends a call that send immediate left up, connects, and only then switches to page
// 1, colours it and wakes the sign. A call that never connects therefore leaves page 0 showing,
// while a failed wake-up goes through linkFailure. connectAndServe announces the call first and
// opens the menu only on Connected.
constexpr std::uint8_t kConnectedPage = 1;

std::string twoDigits(int v) {
    char b[3];
    // The double modulo keeps any value within 0 to 99, so two digits and the terminator fit the
    // three bytes: 2024 gives "24", -1 gives "99".
    std::snprintf(b, sizeof b, "%02d", ((v % 100) + 100) % 100);
    return b;
}

// Page 1 blanked and laid out in the colours its texts will keep.
void colourConnectedPage() {
    namespace Colour = data::ConnectedColour;
    auto lay = [](std::uint8_t row, int cells, std::uint8_t attribute) {
        console::setCursor(row, 0);
        bios::writeCharAttr(' ', attribute, cells, kConnectedPage);
    };
    // The fill of all 2000 cells must come first, since the rows after it are laid over it.
    lay(0, 80 * 25, data::CONNECTED_PAGE_ATTRIBUTE);
    lay(0, 75, Colour::kTitle);
    for (std::uint8_t row = 2; row <= 4; ++row) lay(row, 80, Colour::kStatus);
    for (std::uint8_t row = 6; row <= 15; ++row) lay(row, 80, Colour::kMenu);
    lay(21, 80, Colour::kPrompt);
}

std::string linkTimeText() {
    const dos::DosDate d = dos::getDate();
    const dos::DosTime t = dos::getTime();
    return std::string(data::LINK_ESTABLISHED_TEXT) + twoDigits(d.month) + "/" + twoDigits(d.day) +
           "/" + twoDigits(d.year) + std::string(data::LINK_AT_TEXT) + twoDigits(t.hour) + ":" +
           twoDigits(t.minute);
}

}  // namespace

CallResult callSign(int sign) {
    commMenus.linkedSign = sign;
    hangUpLeftOverCall();
    const SignNumberEntry& entry = signDirectory.entry(sign);
    const ConnectResult call = connectSign(std::string_view(entry.data(), entry.size()));
    if (!call.connected) {
        showConnectFailure(call.code);
        console::beepAndFlush();
        return {CallOutcome::NotReached, call.code};
    }
    setLinkSignNumber(sign);
    showVideoPage(kConnectedPage);
    colourConnectedPage();
    if (!wakeSign()) {
        linkFailure();
        return {CallOutcome::Failed};
    }
    // Stamped only after the wake-up succeeded, so a failed link leaves the earlier time text in
    // place.
    commMenus.linkTime = linkTimeText();
    return {CallOutcome::Connected};
}

void connectAndServe(int sign) {
    console::printTextAt(data::COMM_CALLING_ROW, 0,
                         std::string(data::CALLING_SIGN_TEXT) + signNumberText(sign) + " ");
    if (callSign(sign).outcome == CallOutcome::Connected) connectedMenu();
}

}  // namespace gm::comm
