/*
 * Settles on one front-end and creates it, falling back from window to terminal to headless only
 * in auto mode. The blocks run in that order because each may change the name the next one tests.
 * A front-end asked for by name is never exchanged: its failure prints the reason and returns
 * nothing.
 */
#include "frontend_choice.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#ifdef GM_HAVE_SDL
#include "window_module.h"
#endif
#ifdef GM_HAVE_TTY
#include "tty/tty_frontend.h"
#endif

namespace gm::app {

namespace {

// Looks only for a non-empty DISPLAY or WAYLAND_DISPLAY; opening the window can still fail later.
bool displayReachable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

}  // namespace

std::optional<ChosenFrontEnd> chooseFrontEnd(const platform::HostSettings& settings,
                                             const HostOptions& options,
                                             const KeyScriptOption& script) {
    ChosenFrontEnd chosen;
    std::string& frontName = chosen.name;
    frontName = settings.frontend;
    // Kept apart because frontName is a reference into chosen and "auto" is overwritten just
    // below.
    bool autoFront = frontName == "auto";
    bool onTerminal = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
    if (autoFront)
        frontName = script.given         ? "headless"
                    : displayReachable() ? "sdl"
                    : onTerminal         ? "tty"
                                         : "headless";
#ifdef GM_HAVE_SDL
    if (frontName == "sdl") {
        std::string error;
        chosen.frontEnd = openWindowFrontEnd(settings.scale, error);
        if (!chosen.frontEnd && !autoFront) {
            std::cerr << "glowmarquee: cannot open the window: " << error << "\n";
            return std::nullopt;
        }
        // With DISPLAY=:0 but no window, auto goes on to "tty" on a terminal, and from there to
        // "headless" if that fails too.
        if (!chosen.frontEnd) frontName = onTerminal ? "tty" : "headless";
    }
#else
    if (autoFront && frontName == "sdl") frontName = onTerminal ? "tty" : "headless";
#endif
#ifdef GM_HAVE_TTY
    if (frontName == "tty") {
        std::string error;
        chosen.frontEnd = tty::makeTtyFrontEnd(error);
        if (!chosen.frontEnd && !autoFront) {
            std::cerr << "glowmarquee: cannot use the terminal: " << error << "\n";
            return std::nullopt;
        }
        if (!chosen.frontEnd) frontName = "headless";
    }
#else
    if (autoFront && frontName == "tty") frontName = "headless";
#endif
    if (frontName == "headless") {
        // The parser caps the timeout at 1e7 seconds, which is 1e16 nanoseconds and fits 64 bits.
        auto fe = std::make_unique<headless::HeadlessFrontEnd>(
            script.tokens, options.dumpDir,
            std::chrono::nanoseconds{static_cast<std::int64_t>(options.untilTimeoutSeconds * 1e9)});
        // Taken before the move empties fe; it stays valid as long as chosen.frontEnd keeps the
        // object.
        chosen.headless = fe.get();
        chosen.frontEnd = std::move(fe);
    }
    if (!chosen.frontEnd) {
        std::cerr << "glowmarquee: front-end '" << frontName << "' is not built in\n";
        return std::nullopt;
    }
    return chosen;
}

}  // namespace gm::app
