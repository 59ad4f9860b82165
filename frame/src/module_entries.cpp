#include "module_entries.h"

#include "comm/transmission.h"
#include "config/configuration.h"
#include "config/init_communication.h"
#include "console/console.h"
#include "message/editor_state.h"
#include "pending_entries.h"
#include "simulator/sign_effects.h"
#include "simulator/sign_rendering.h"

namespace gm::frame {

config::ModuleEntries programModuleEntries() {
    using config::Module;
    config::ModuleEntries e{};
    // Only the entry's address is read: a sign operation, which takes its renderer, is listed
    // by its address like the rest.
    auto set = [&e]<typename... Args>(Module m, void (*entry)(Args...)) {
        e[static_cast<std::size_t>(m)] = reinterpret_cast<void (*)()>(entry);
    };
    set(Module::Config, &config::configurationScreen);
    set(Module::SSection, &messageDirectory);
    set(Module::MEditor, &message::editor::setUpScreen);
    set(Module::Matrix, &simulator::finishLine);
    set(Module::Utility, &console::setTextMode);
    set(Module::Graphic, &simulator::drawPicture);
    set(Module::UserPix, &userGraphicDirectory);
    set(Module::CommLink, &gm::initCommunication);
    set(Module::Support, &simulator::effectScrollUp);
    set(Module::Transmit, &comm::hangUpLeftOverCall);
    return e;
}

}  // namespace gm::frame
