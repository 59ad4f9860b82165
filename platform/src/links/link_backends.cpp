#include "platform/link_backends.h"

namespace gm::platform {

LinkOpen openLinkBackend(const std::string& spec) {
    if (spec == "none") return {std::make_unique<NoUart>(), ""};
    return {std::make_unique<NullLink>(), "serial port " + spec + " is not connected"};
}

std::optional<std::string> checkLinkSpec(const std::string& spec) {
    if (spec.empty()) return "an empty port setting: use virtual, none, a device path, tcp:HOST:PORT or rfc2217:HOST:PORT";
    return std::nullopt;
}

}  // namespace gm::platform
