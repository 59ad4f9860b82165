/*
 * Passes the time limit to the link code and, when a trace is configured, opens its writer and
 * lends it to the machine until endLink takes it back.
 */
#include "link_setup.h"

#include "comm/link.h"

namespace gm::app {

LinkSetup setUpLink(const platform::HostSettings& settings, platform::Machine& machine,
                    const std::filesystem::path& station) {
    comm::setLinkTimeoutSeconds(settings.linkTimeoutSeconds);
    LinkSetup setup;
    if (settings.trace.empty()) return setup;
    auto opened = trace::TraceWriter::open(settings.resolve(station, settings.trace));
    if (auto* error = std::get_if<std::string>(&opened)) {
        setup.error = *error;
        return setup;
    }
    setup.trace = std::move(std::get<std::unique_ptr<trace::TraceWriter>>(opened));
    // The machine holds a bare pointer. Returning `setup` leaves the writer at the same address,
    // but the LinkSetup must live until endLink.
    machine.setUartObserver(setup.trace.get());
    return setup;
}

void endLink(LinkSetup& setup, platform::Machine& machine) {
    if (!setup.trace) return;
    // Unhooked first, so no UART event reaches a finished writer.
    machine.setUartObserver(nullptr);
    setup.trace->finish();
}

}  // namespace gm::app
