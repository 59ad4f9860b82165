// The module's entry point (fleet/fleet_module.h); the station code it calls is the program's.

#include "fleet/fleet_module.h"

extern "C" int GM_RUN_FLEET(const gm::fleet::FleetRun* run) {
    return gm::fleet::runFleet(*run);
}
