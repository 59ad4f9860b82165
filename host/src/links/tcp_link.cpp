// The line's bytes over a raw TCP connection (a terminal server in raw mode, a test peer). The
// connection stands for the carrier: DCD, DSR and CTS are on while it is up.

#include <deque>
#include <memory>

#include "network_links.h"
#include "socket_connection.h"

namespace gm::platform::links {

namespace {

constexpr Nanos kFirstWait{500'000'000};
// Bytes read ahead of the line; beyond this the peer is held back by TCP itself.
constexpr std::size_t kReadAhead = 4096;
// After a wait that found the connection with nothing to read, the station's look at the line
// right after it asks the kernel nothing (a byte that comes meanwhile ends the next wait at once).
constexpr Nanos kQuietAfterWait{1'000'000};

class TcpLink final : public LinkBackend {
  public:
    TcpLink(const std::string& host, const std::string& port) : conn_(host, port) {}
    std::string start() { return conn_.start(kFirstWait); }

    void send(std::uint8_t byte) override { conn_.write(&byte, 1); }
    std::optional<std::uint8_t> receive() override {
        if (in_.empty() && now_ >= quietUntil_) readAhead();
        if (in_.empty()) return std::nullopt;
        std::uint8_t b = in_.front();
        in_.pop_front();
        return b;
    }
    std::uint8_t modemLines() const override {
        using namespace ModemLines;
        return conn_.connected() ? kCts | kDsr | kDcd : 0;
    }
    int waitHandle() const override { return conn_.fd(); }
    void nothingToRead(Nanos at) override { quietUntil_ = at + kQuietAfterWait; }
    void advance(Nanos now) override {
        now_ = now;
        conn_.advance(now);
        conn_.takeFreshConnection();
        // Reading ahead also sees the connection close while bytes are still queued.
        if (in_.size() < kReadAhead && now_ >= quietUntil_) readAhead();
        if (!conn_.connected()) in_.clear();
    }
    std::optional<Nanos> nextEvent() const override { return conn_.nextEvent(); }
    bool outputPending() const override { return conn_.unsent() > 0; }
    std::vector<std::string> takeNotices() override { return conn_.takeNotices(); }
    std::optional<std::string> notOpen() const override { return conn_.notOpen(); }

  private:
    void readAhead() {
        auto got = conn_.read();
        in_.insert(in_.end(), got.begin(), got.end());
    }

    SocketConnection conn_;
    std::deque<std::uint8_t> in_;
    Nanos now_{0}, quietUntil_{0};
};

}  // namespace

std::optional<std::pair<std::string, std::string>> splitHostPort(const std::string& text) {
    std::string host, port;
    if (!text.empty() && text.front() == '[') {
        auto close = text.find(']');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return std::nullopt;
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        auto colon = text.rfind(':');
        if (colon == std::string::npos) return std::nullopt;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (host.find(':') != std::string::npos) return std::nullopt;
    }
    if (host.empty() || port.empty() || port.size() > 5) return std::nullopt;
    for (char c : port)
        if (c < '0' || c > '9') return std::nullopt;
    int n = std::stoi(port);
    if (n < 1 || n > 65535) return std::nullopt;
    return std::make_pair(host, port);
}

LinkOpen openTcpLink(const std::string& host, const std::string& port) {
    auto link = std::make_unique<TcpLink>(host, port);
    LinkOpen result;
    result.notice = link->start();
    result.backend = std::move(link);
    return result;
}

}  // namespace gm::platform::links
