// Setting up the link for the configured kind, at start-up and after every configuration save.

#include "comm/link.h"
#include "config/config_record.h"
#include "console/program_state.h"
#include "link_wait.h"

namespace gm::comm {

void initCommunication() {
    config::configuration.portBase = primaryPort;
    setUpUart();
    if (directLink()) {
        if (secondaryPort != 0) {
            config::configuration.portBase = secondaryPort;
            setUpUart();
        }
        return;
    }
    flushReceive();
    for (char c : MODEM_RESET_COMMAND) sendByte(static_cast<std::uint8_t>(c));
    waitOneSecond();
    for (char c : MODEM_INIT_COMMAND) sendByte(static_cast<std::uint8_t>(c));
    waitOneSecond();
}

}  // namespace gm::comm
