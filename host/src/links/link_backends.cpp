/*
 * Turns a port setting into a working backend. checkLinkSetting judges only the form of the text
 * and opens nothing, so a path passes whether or not the device exists. openLinkBackend runs the
 * wider check first and hands back a NullLink with the reason when it refuses.
 */
#include "host/link_backends.h"

#include "host/setting_checks.h"
#include "network_links.h"
#include "serial_device_link.h"

namespace gm::platform {

namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

constexpr const char* kForms =
    "use virtual, none, a device path such as /dev/ttyUSB0, tcp:HOST:PORT or rfc2217:HOST:PORT";

}  // namespace

std::optional<std::string> checkLinkSetting(const std::string& setting) {
    if (setting == "none" || setting == "virtual") return std::nullopt;
    if (startsWith(setting, "tcp:") || startsWith(setting, "rfc2217:")) {
        // In tcp:[::1]:23 the first colon ends the kind, which leaves [::1]:23 to be split.
        if (!links::splitHostPort(setting.substr(setting.find(':') + 1)))
            return "'" + setting +
                   "' needs a host and a port number 1-65535 after the kind, as tcp:HOST:PORT";
        return std::nullopt;
    }
    if (startsWith(setting, "/")) return std::nullopt;
    return "'" + setting + "' is no port setting: " + kForms;
}

LinkOpen openLinkBackend(const std::string& setting) {
    // The settings' own check, which includes checkLinkSetting: what passes it opens.
    if (auto why = checkPortSetting(setting); why || setting == "virtual")
        return {std::make_unique<NullLink>(),
                why ? *why : "the virtual line is attached by the program, not here"};
    if (setting == "none") return {std::make_unique<NoUart>(), ""};
    if (startsWith(setting, "tcp:") || startsWith(setting, "rfc2217:")) {
        // The dereference needs a split that succeeded, so the check above must refuse a setting
        // without host and port.
        auto [host, port] = *links::splitHostPort(setting.substr(setting.find(':') + 1));
        return startsWith(setting, "rfc2217:") ? links::openRfc2217Link(host, port)
                                               : links::openTcpLink(host, port);
    }
    return links::openSerialDevice(setting);
}

}  // namespace gm::platform
