#include <ctime>
#include <map>

#include "sign/virtual_line.h"
#include "sign/virtual_sign.h"

namespace gm::sign {

struct VirtualSignNetwork::Signs {
    std::map<std::string, std::unique_ptr<VirtualSign>> byName;
};

VirtualSignNetwork::VirtualSignNetwork(VirtualLineSettings settings)
    : settings_(std::move(settings)), signs_(std::make_unique<Signs>()) {}

VirtualSignNetwork::~VirtualSignNetwork() = default;

VirtualSign& VirtualSignNetwork::byName(const std::string& name) {
    auto& slot = signs_->byName[name];
    if (!slot) slot = std::make_unique<VirtualSign>(*this, name);
    return *slot;
}

VirtualSign& VirtualSignNetwork::dialled(const std::string& number) {
    std::string digits;
    for (char c : number)
        if (c >= '0' && c <= '9') digits += c;
    return byName(digits.empty() ? "no-number" : digits);
}

VirtualSign& VirtualSignNetwork::direct(int signNumber) { return byName("direct-" + std::to_string(signNumber)); }

std::int64_t VirtualSignNetwork::stationSeconds() const {
    if (settings_.stationSeconds) return settings_.stationSeconds();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<std::int64_t>(t) + tm.tm_gmtoff;
}

}  // namespace gm::sign
