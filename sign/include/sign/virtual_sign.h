#pragma once
// One virtual sign: it reads the station's bytes one at a time and answers through the line it is
// connected to.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"

namespace gm::sign {

class VirtualSignNetwork;

// Where a sign's answers go: the bytes and the moment they leave the sign.
class SignLine {
public:
    virtual ~SignLine() = default;
    virtual void fromSign(std::uint8_t byte, platform::Nanos at) = 0;
};

class VirtualSign {
public:
    VirtualSign(VirtualSignNetwork& network, std::string name);

    const std::string& name() const { return name_; }
    // A byte from the station at `now`; answers go to `line`.
    void receive(std::uint8_t byte, platform::Nanos now, SignLine& line);

private:
    VirtualSignNetwork& network_;
    std::string name_;
};

}  // namespace gm::sign
