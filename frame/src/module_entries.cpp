#include "module_entries.h"

#include "config/configuration.h"
#include "config/init_communication.h"
#include "console/console.h"
#include "pending_entries.h"

namespace gm::frame {

config::ModuleEntries programModuleEntries() {
    using config::Module;
    config::ModuleEntries e{};
    auto set = [&e](Module m, void (*entry)()) { e[static_cast<std::size_t>(m)] = entry; };
    set(Module::Config, &config::configurationScreen);
    set(Module::SSection, &messageDirectory);
    set(Module::Utility, &console::setTextMode);
    set(Module::UserPix, &userGraphicDirectory);
    set(Module::CommLink, &gm::initCommunication);
    // MEDITOR, MATRIX, SUPPORT, GRAPHIC and TRANSMIT are not in this build yet: 0000:0000.
    return e;
}

}  // namespace gm::frame
