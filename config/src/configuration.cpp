// Placeholder until the configuration file and screen land: the record keeps its defaults and
// the screen returns at once.

#include "config/configuration.h"

namespace gm::config {

void loadConfiguration() {}
void configurationScreen() {}
void saveConfiguration() {}

}  // namespace gm::config
