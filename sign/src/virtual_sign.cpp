#include "sign/virtual_sign.h"

namespace gm::sign {

namespace {
constexpr std::uint8_t kSyn = 0x16;
}

VirtualSign::VirtualSign(VirtualSignNetwork& network, std::string name) : network_(network), name_(std::move(name)) {}

void VirtualSign::receive(std::uint8_t byte, platform::Nanos now, SignLine& line) {
    (void)network_;
    if (byte == kSyn) line.fromSign(kSyn, now);
}

}  // namespace gm::sign
