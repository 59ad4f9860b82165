#pragma once
// Drives a virtual line as the UART does, on a clock of the test's own: bytes sent one character
// time apart, and everything the line gives back collected with the moment it was there.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sign/virtual_line.h"

namespace gm::sign::test {

using platform::Nanos;

inline constexpr Nanos kSecond{1'000'000'000};
inline constexpr Nanos kMs{1'000'000};

class Wire {
  public:
    explicit Wire(VirtualSignNetwork& network, int directSign = 1, std::uint32_t baud = 2400)
        : line_(makeVirtualLine(network, directSign)), charTime_(Nanos{11'000'000'000LL / baud}) {
        line_->configure(platform::LineSettings{baud, 8, 2, 'N'});
        dtr(true);
    }

    platform::LinkBackend& line() { return *line_; }
    Nanos now() const { return now_; }

    void send(const std::string& bytes) {
        for (char c : bytes) {
            pump(now_);
            line_->advance(now_);
            line_->send(static_cast<std::uint8_t>(c));
            now_ += charTime_;
        }
        pump(now_);
    }
    // Lets `d` pass with nothing sent.
    void wait(Nanos d) {
        pump(now_ + d);
        now_ += d;
    }
    void dtr(bool on) {
        line_->advance(now_);
        line_->setControlLines(on, on);
    }
    bool dcd() {
        line_->advance(now_);
        return line_->modemLines() & platform::ModemLines::kDcd;
    }
    // Everything received since the last take.
    std::string take() {
        std::string s;
        for (auto& r : received_) s += static_cast<char>(r.byte);
        received_.clear();
        return s;
    }
    struct Received {
        std::uint8_t byte;
        Nanos at;
    };
    const std::vector<Received>& received() const { return received_; }
    // Waits until `text` has arrived (at most `limit`); true when it did.
    bool waitFor(const std::string& text, Nanos limit = 120 * kSecond) {
        Nanos end = now_ + limit;
        while (now_ < end) {
            if (pending().find(text) != std::string::npos) return true;
            auto next = line_->nextEvent();
            if (!next) break;
            Nanos to = std::min(end, std::max(*next, now_ + Nanos{1}));
            pump(to);
            now_ = to;
        }
        return pending().find(text) != std::string::npos;
    }
    std::string pending() const {
        std::string s;
        for (auto& r : received_) s += static_cast<char>(r.byte);
        return s;
    }

  private:
    void pump(Nanos until) {
        Nanos t = now_;
        for (int guard = 0; guard < 1'000'000; ++guard) {
            line_->advance(t);
            while (auto b = line_->receive()) received_.push_back({*b, t});
            auto next = line_->nextEvent();
            if (!next || *next > until) return;
            t = std::max(t + Nanos{1}, *next);
            if (t > until) return;
        }
        ADD_FAILURE() << "the line keeps asking to be woken";
    }

    std::unique_ptr<platform::LinkBackend> line_;
    Nanos charTime_;
    Nanos now_{0};
    std::vector<Received> received_;
};

// Printable form of line bytes for failure messages.
inline std::string shown(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == '\r')
            out += "<CR>";
        else if (c == '\n')
            out += "<LF>";
        else if (c >= 0x20 && c < 0x7F)
            out += static_cast<char>(c);
        else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace gm::sign::test
