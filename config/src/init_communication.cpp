// Placeholder until the serial link code exists: there is no device to set up yet. The serial
// link code takes this definition over.

#include "config/init_communication.h"

namespace gm {

void initCommunication() {}

}  // namespace gm
