/*
 * Prints one line on stderr for the security refusal and returns silently for other statuses, so a
 * caller can pass its status untested.
 */
#include "locked_station.h"

#include <iostream>

#include "console/program_state.h"

namespace gm::app {

void noteLockedStation(int programStatus, std::string_view consequence) {
    if (programStatus != ExitStatus::kSecurityRefusal) return;
    std::cerr << "glowmarquee: the station is locked by its security code (\\PSWD.GMQ), which no "
                 "one at a command line can type";
    if (!consequence.empty()) std::cerr << "; " << consequence;
    std::cerr << "\n";
}

}  // namespace gm::app
