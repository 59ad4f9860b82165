#pragma once
// Start-up step 3: the front-end. In auto mode: the window where a display is reachable and SDL
// can open one, the terminal where standard input and output are one, headless otherwise (and
// for scripts). A front-end asked for by name that cannot start stops the start.

#include <memory>
#include <optional>
#include <string>

#include "headless/headless_frontend.h"
#include "host/settings.h"
#include "host_options.h"
#include "key_script_option.h"
#include "platform/frontend.h"

namespace gm::app {

struct ChosenFrontEnd {
    std::unique_ptr<platform::FrontEnd> frontEnd;
    std::string name;                                // "sdl", "tty" or "headless"
    headless::HeadlessFrontEnd* headless = nullptr;  // the same, when it is headless
};

std::optional<ChosenFrontEnd> chooseFrontEnd(const platform::HostSettings& settings,
                                             const HostOptions& options,
                                             const KeyScriptOption& script);

}  // namespace gm::app
