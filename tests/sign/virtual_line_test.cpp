#include "sign/virtual_line.h"

#include <gtest/gtest.h>

namespace gm::sign {
namespace {

using platform::Nanos;

TEST(VirtualLine, DirectSignAnswersSyn) {
    VirtualSignNetwork network(VirtualLineSettings{});
    auto line = makeVirtualLine(network, 1);
    line->advance(Nanos{0});
    EXPECT_FALSE(line->receive());
    line->send(0x16);
    line->advance(Nanos{1'000'000});
    EXPECT_EQ(line->receive(), std::optional<std::uint8_t>(0x16));
    EXPECT_FALSE(line->receive());
}

}  // namespace
}  // namespace gm::sign
