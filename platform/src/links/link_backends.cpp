/*
 * Checks the text of a port setting and opens the link it names: no port, a serial device, or a
 * network connection by raw TCP or RFC 2217. A setting that cannot be opened here still yields a
 * link object, together with the reason.
 */
#include "platform/link_backends.h"

#include "network_links.h"
#include "platform/setting_checks.h"
#include "serial_device_link.h"

namespace gm::platform {

namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

constexpr const char* kForms =
    "use virtual, none, a device path such as /dev/ttyUSB0, tcp:HOST:PORT or rfc2217:HOST:PORT";

}  // namespace

// Returns nullopt when the setting is well formed and otherwise a message for the user. Only the
// form is checked: a device path passes whether or not the device exists.
std::optional<std::string> checkLinkSpec(const std::string& spec) {
    if (spec == "none" || spec == "virtual") return std::nullopt;
    if (startsWith(spec, "tcp:") || startsWith(spec, "rfc2217:")) {
        if (!links::splitHostPort(spec.substr(spec.find(':') + 1)))
            return "'" + spec +
                   "' needs a host and a port number 1-65535 after the kind, as tcp:HOST:PORT";
        return std::nullopt;
    }
    if (startsWith(spec, "/")) return std::nullopt;
    return "'" + spec + "' is no port setting: " + kForms;
}

LinkOpen openLinkBackend(const std::string& spec) {
    // The settings' own check, which includes checkLinkSpec: what passes it opens.
    if (auto why = checkPortSpec(spec); why || spec == "virtual")
        return {std::make_unique<NullLink>(),
                why ? *why : "the virtual line is attached by the program, not here"};
    if (spec == "none") return {std::make_unique<NoUart>(), ""};
    if (startsWith(spec, "tcp:") || startsWith(spec, "rfc2217:")) {
        // Dereferenced without a test because the check above has already split the same text;
        // loosening that check would break this line.
        auto [host, port] = *links::splitHostPort(spec.substr(spec.find(':') + 1));
        return startsWith(spec, "rfc2217:") ? links::openRfc2217Link(host, port)
                                            : links::openTcpLink(host, port);
    }
    return links::openSerialDevice(spec);
}

}  // namespace gm::platform
