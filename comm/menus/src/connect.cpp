// Connecting (F9 on the communications screens).

#include <string>

#include "comm/communications_screen.h"
#include "console/console.h"
#include "console/program_state.h"
#include "data/comm_menus.h"
#include "menu_steps.h"
#include "sign_ports.h"

namespace gm::comm {

bool selectSignPort(int sign) {
    if (sign == 1) return true;
    return sign == 2 && secondaryPort != 0;
}

// Until the link steps are in, the call goes no further than its announcement.
void connectAndServe(int sign) {
    commMenus.linkedSign = sign;
    printAt(data::COMM_CALLING_ROW, 0,
            std::string(data::CALLING_SIGN_TEXT) + std::string(signNumberText(sign)) + " ");
    console::hideCursor();
}

}  // namespace gm::comm
