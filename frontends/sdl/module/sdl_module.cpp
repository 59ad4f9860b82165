// The window front-end as a module the program loads only when it opens a window, so a headless
// or terminal run never loads SDL and the libraries SDL brings (X11, Wayland, audio). The
// platform functions it calls are the program's own (it exports them).

#include <memory>
#include <string>

#include "sdl/sdl_frontend.h"
#include "sdl/sdl_module.h"

extern "C" gm::platform::FrontEnd* GM_OPEN_SDL_FRONTEND(int scale, std::string* error) {
    return gm::sdl::makeSdlFrontEnd(scale, *error).release();
}
