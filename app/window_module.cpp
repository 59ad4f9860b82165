/*
 * Finds the window module in the program's own folder, loads it and calls its entry point to open
 * the front-end. Each failure on the way to the entry point leaves its reason in the caller's
 * error string and yields null.
 */
#include "window_module.h"

#include <dlfcn.h>

#include <filesystem>

#include "sdl/sdl_module.h"

namespace gm::app {

namespace {

// Two steps are needed: the outer macro expands its argument before the inner one turns it into
// text, otherwise dlsym would look up the macro's own name.
#define GM_NAME_OF(x) GM_TEXT_OF(x)
#define GM_TEXT_OF(x) #x

// The module is kept loaded for the rest of the run: the window lives until the program ends.
GmOpenSdlFrontEnd windowModuleEntry(std::string& error) {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
        error = "cannot find the program's own folder: " + ec.message();
        return nullptr;
    }
    const std::string file = (self.parent_path() / GM_SDL_MODULE_FILE).string();
    // RTLD_NOW resolves the module's undefined symbols here, so a missing one is reported as a
    // load error.
    void* module = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* why = dlerror();
        error = why ? why : "cannot load " + file;
        return nullptr;
    }
    void* entry = dlsym(module, GM_NAME_OF(GM_OPEN_SDL_FRONTEND));
    if (!entry) {
        error = file + " has no window front-end";
        return nullptr;
    }
    return reinterpret_cast<GmOpenSdlFrontEnd>(entry);
}

}  // namespace

std::unique_ptr<platform::FrontEnd> openWindowFrontEnd(int scale, std::string& error) {
    GmOpenSdlFrontEnd open = windowModuleEntry(error);
    if (!open) return nullptr;
    return std::unique_ptr<platform::FrontEnd>(open(scale, &error));
}

}  // namespace gm::app
