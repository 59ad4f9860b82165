#include "module_entries.h"

#include "config/configuration.h"
#include "config/init_communication.h"
#include "console/console.h"
#include "message/editor_state.h"
#include "pending_entries.h"
#include "simulator/sign_rendering.h"

namespace gm::frame {

config::ModuleEntries programModuleEntries() {
    using config::Module;
    config::ModuleEntries e{};
    auto set = [&e](Module m, void (*entry)()) { e[static_cast<std::size_t>(m)] = entry; };
    set(Module::Config, &config::configurationScreen);
    set(Module::SSection, &messageDirectory);
    set(Module::MEditor, &message::editor::setUpScreen);
    set(Module::Matrix, &simulator::finishLine);
    set(Module::Utility, &console::setTextMode);
    set(Module::Graphic, &simulator::drawPicture);
    set(Module::UserPix, &userGraphicDirectory);
    set(Module::CommLink, &gm::initCommunication);
    // SUPPORT (the simulator's effects) and TRANSMIT are not in this build yet: 0000:0000.
    return e;
}

}  // namespace gm::frame
