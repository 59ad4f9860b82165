#pragma once
// The window front-end, loaded from its module beside the program when a window is wanted.

#include <memory>
#include <string>

#include "platform/frontend.h"

namespace gm::app {

// The window at `scale`; nullptr with `error` set when the module cannot be loaded or no window
// opens.
std::unique_ptr<platform::FrontEnd> openWindowFrontEnd(int scale, std::string& error);

}  // namespace gm::app
