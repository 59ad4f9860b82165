#include "sign/virtual_line.h"

#include <deque>

#include "sign/virtual_sign.h"

namespace gm::sign {

namespace {

constexpr std::uint8_t kSyn = 0x16;

class VirtualLine final : public platform::LinkBackend, public SignLine {
public:
    VirtualLine(VirtualSignNetwork& network, int directSign) : network_(network), directSign_(directSign) {}

    void advance(platform::Nanos now) override { now_ = now; }
    void send(std::uint8_t byte) override {
        if (byte == kSyn) direct_ = true;
        if (direct_) network_.direct(directSign_).receive(byte, now_, *this);
    }
    std::optional<std::uint8_t> receive() override {
        if (out_.empty() || out_.front().at > now_) return std::nullopt;
        std::uint8_t b = out_.front().byte;
        out_.pop_front();
        return b;
    }
    std::optional<platform::Nanos> nextEvent() const override {
        if (out_.empty()) return std::nullopt;
        return out_.front().at;
    }
    std::uint8_t modemLines() const override {
        return platform::ModemLines::kCts | platform::ModemLines::kDsr | (direct_ ? platform::ModemLines::kDcd : 0);
    }
    void fromSign(std::uint8_t byte, platform::Nanos at) override { out_.push_back({byte, at}); }

private:
    struct Pending {
        std::uint8_t byte;
        platform::Nanos at;
    };
    VirtualSignNetwork& network_;
    int directSign_;
    bool direct_ = false;
    platform::Nanos now_{0};
    std::deque<Pending> out_;
};

}  // namespace

std::unique_ptr<platform::LinkBackend> makeVirtualLine(VirtualSignNetwork& network, int directSign) {
    return std::make_unique<VirtualLine>(network, directSign);
}

}  // namespace gm::sign
