#pragma once
// Where each module of this build begins, for the module-locations report.

#include "config/module_locations.h"

namespace gm::frame {

config::ModuleEntries programModuleEntries();

}  // namespace gm::frame
