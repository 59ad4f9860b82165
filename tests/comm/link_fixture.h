#pragma once
// A station on the virtual clock with a scripted far end behind its serial ports, for the link
// and protocol steps: the far end sees every byte the station sends and may queue an answer; keys
// are struck at given moments of program time.

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace gm::test {

// The far end of one port.
class ScriptedLine final : public platform::LinkBackend {
  public:
    // Called for every byte the station sends; it may queue bytes with answer().
    std::function<void(ScriptedLine&, std::uint8_t)> onByte;

    void answer(std::string_view bytes) { answerAfter(0, bytes); }
    void answer(std::uint8_t byte) { pending_.push_back({now_, byte}); }
    // Bytes that start to arrive `seconds` from now (after what is already queued).
    void answerAfter(double seconds, std::string_view bytes) {
        platform::Nanos due = now_ + platform::Nanos{static_cast<std::int64_t>(seconds * 1e9)};
        if (!pending_.empty()) due = std::max(due, pending_.back().due);
        for (char c : bytes) pending_.push_back({due, static_cast<std::uint8_t>(c)});
    }

    const std::string& sent() const { return sent_; }
    void clearSent() { sent_.clear(); }
    // Every DTR level set, in order.
    const std::vector<bool>& dtrLevels() const { return dtr_; }

    void send(std::uint8_t byte) override {
        sent_.push_back(static_cast<char>(byte));
        if (onByte) onByte(*this, byte);
    }
    std::optional<std::uint8_t> receive() override {
        if (pending_.empty() || pending_.front().due > now_) return std::nullopt;
        std::uint8_t b = pending_.front().byte;
        pending_.pop_front();
        return b;
    }
    void setControlLines(bool dtr, bool) override {
        if (dtr_.empty() || dtr_.back() != dtr) dtr_.push_back(dtr);
    }
    std::uint8_t modemLines() const override { return lines; }
    // CTS, DSR and DCD on; a test drops DCD to cut the line.
    std::uint8_t lines = 0xB0;
    // Why the port is not open (a test's stand-in for a busy device), or nothing.
    std::optional<std::string> closedBecause;
    std::optional<std::string> notOpen() const override { return closedBecause; }
    void advance(platform::Nanos now) override { now_ = now; }
    // Only a byte still to come is an event: one already due is the UART's to take at its pace.
    std::optional<platform::Nanos> nextEvent() const override {
        if (pending_.empty() || pending_.front().due <= now_) return std::nullopt;
        return pending_.front().due;
    }

  private:
    std::string sent_;
    struct Due {
        platform::Nanos due;
        std::uint8_t byte;
    };
    std::deque<Due> pending_;
    std::vector<bool> dtr_;
    platform::Nanos now_{0};
};

struct TimedKey {
    double atSeconds;
    std::string name;  // a key script name: "Esc", "Enter", "A"
};

class LinkStation {
  public:
    // linkKind 'S' (direct), 'T' or 'P' (modem). The far ends at 3F8h, 2F8h and 3E8h.
    explicit LinkStation(char linkKind = 'T', std::vector<TimedKey> keys = {});
    ~LinkStation();

    ScriptedLine& line(std::uint16_t base);
    platform::Machine& machine() { return *machine_; }
    // Runs station code with the program state reset, the tick service installed and the link
    // kind set; returns the exit status (0 when `program` returned).
    int run(const std::function<void()>& program);
    double seconds() const;
    std::string row(int r) const;
    std::size_t bells() const { return machine_->bellTimes().size(); }
    const std::string& transcript() const { return transcript_; }
    platform::ExitInfo exitInfo(int status) const { return machine_->exitInfo(status); }

  private:
    char linkKind_;
    std::unique_ptr<platform::FrontEnd> keys_;
    std::unique_ptr<platform::Machine> machine_;
    ScriptedLine* lines_[3] = {};
    std::string transcript_;
};

}  // namespace gm::test
