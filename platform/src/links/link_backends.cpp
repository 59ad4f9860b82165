#include "platform/link_backends.h"

#include "network_links.h"
#include "platform/setting_checks.h"
#include "serial_device_link.h"

namespace gm::platform {

namespace {

bool startsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

}  // namespace

LinkOpen openLinkBackend(const std::string& spec) {
    if (auto why = checkPortSpec(spec); why || spec == "virtual")
        return {std::make_unique<NullLink>(),
                why ? *why : "the virtual line is attached by the program, not here"};
    if (spec == "none") return {std::make_unique<NoUart>(), ""};
    if (startsWith(spec, "tcp:") || startsWith(spec, "rfc2217:")) {
        auto hostPort = links::splitHostPort(spec.substr(spec.find(':') + 1));
        if (!hostPort)
            return {std::make_unique<NullLink>(),
                    "'" + spec + "' needs a host and a port number 1-65535"};
        auto [host, port] = *hostPort;
        return startsWith(spec, "rfc2217:") ? links::openRfc2217Link(host, port)
                                            : links::openTcpLink(host, port);
    }
    return links::openSerialDevice(spec);
}

}  // namespace gm::platform
