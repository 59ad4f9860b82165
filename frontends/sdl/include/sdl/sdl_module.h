#pragma once
// The window front-end's module (glowmarquee-sdl.so, beside the program): its one entry point.

#include <string>

#define GM_OPEN_SDL_FRONTEND gmOpenSdlFrontEnd
#define GM_SDL_MODULE_FILE "glowmarquee-sdl.so"

namespace gm::platform {
class FrontEnd;
}

// The window front-end, owned by the caller; nullptr with `error` set when no window opens.
using GmOpenSdlFrontEnd = gm::platform::FrontEnd* (*)(int scale, std::string* error);
