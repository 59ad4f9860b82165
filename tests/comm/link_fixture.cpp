/*
 * Builds a machine on a virtual clock, gives it timed keys as its front end and attaches a
 * scripted line to each of three UARTs, keeping raw pointers so that a test can script the far
 * ends. run() resets the program state, applies the link kind and the tick service, then calls the
 * test's program inside the machine. Console bytes gather in a transcript that later runs add to.
 * Teardown unhooks the keys and sets the link timeout, which outlives the station, to 60 seconds.
 */
#include "link_fixture.h"

#include <stdexcept>

#include "assembly/station_state.h"
#include "comm/link.h"
#include "config/config_record.h"
#include "config/dial_method.h"
#include "config/tick_service.h"
#include "platform/screen_image.h"

namespace gm::test {

namespace {

class TimedKeys final : public platform::FrontEnd {
  public:
    explicit TimedKeys(std::vector<TimedKey> keys) : keys_(std::move(keys)) {}
    void keyWanted(platform::Machine& m) override {
        // Keys go in list order, so one listed after a later key waits for it; several already due
        // are pushed in one call.
        while (next_ < keys_.size() && m.clock().now() >= at(next_)) {
            auto key = platform::keyByName(keys_[next_].name);
            if (!key) throw std::invalid_argument("no key named " + keys_[next_].name);
            m.keyboard().push(*key);
            ++next_;
        }
    }
    std::optional<platform::Nanos> deadline() const override {
        if (next_ >= keys_.size()) return std::nullopt;
        return at(next_);
    }

  private:
    platform::Nanos at(std::size_t i) const {
        return platform::Nanos{static_cast<std::int64_t>(keys_[i].atSeconds * 1e9)};
    }
    std::vector<TimedKey> keys_;
    std::size_t next_ = 0;
};

}  // namespace

LinkStation::LinkStation(char linkKind, std::vector<TimedKey> keys)
    : linkKind_(linkKind), keys_(std::make_unique<TimedKeys>(std::move(keys))) {
    platform::MachineSetup s;
    s.clock = std::make_unique<platform::VirtualClock>();
    s.stationStart = 1798536600;  // 2026-12-29 09:30
    machine_ = std::make_unique<platform::Machine>(std::move(s));
    machine_->setFrontEnd(keys_.get());
    machine_->onConsoleOutput = [this](std::uint8_t b) {
        transcript_.push_back(static_cast<char>(b));
    };
    const std::uint16_t bases[3] = {0x3F8, 0x2F8, 0x3E8};
    for (int i = 0; i < 3; ++i) {
        auto line = std::make_unique<ScriptedLine>();
        // attach() takes ownership, so the pointer is saved before the move and is good only while
        // the machine lives.
        lines_[i] = line.get();
        machine_->uart(bases[i])->attach(std::move(line));
    }
}

LinkStation::~LinkStation() {
    machine_->setFrontEnd(nullptr);
    machine_.reset();
    comm::setLinkTimeoutSeconds(60);
}

ScriptedLine& LinkStation::line(std::uint16_t base) {
    switch (base) {
        case 0x3F8: return *lines_[0];
        case 0x2F8: return *lines_[1];
        case 0x3E8: return *lines_[2];
        default: throw std::invalid_argument("no UART there");
    }
}

int LinkStation::run(const std::function<void()>& program) {
    return machine_->run([&] {
        // Every run starts from the station as loaded: a run before it in this process must not
        // leave it a spinner turned, a time limit or a diagnostic flag.
        stationState.reset();
        config::configuration.linkKind = linkKind_;
        config::configuration.portBase = primaryPort;
        // A direct link ('S') gets 'T' here as well.
        config::dialMethod = linkKind_ == 'P' ? 'P' : 'T';
        config::installTickService();
        program();
    });
}

double LinkStation::seconds() const {
    return static_cast<double>(machine_->clock().now().count()) / 1e9;
}

std::string LinkStation::row(int r) const {
    // at() makes a row out of range throw; a negative r turns into a huge index and throws too.
    return platform::screenTextRows(machine_->video()).at(static_cast<std::size_t>(r));
}

}  // namespace gm::test
