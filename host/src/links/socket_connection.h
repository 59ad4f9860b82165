#pragma once
// A TCP connection to HOST:PORT that never blocks the program: connects in the background, reports
// a refusal or a loss once, and tries again every few seconds.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"

namespace gm::platform::links {

class SocketConnection {
  public:
    SocketConnection(std::string host, std::string port);
    ~SocketConnection();
    SocketConnection(const SocketConnection&) = delete;
    SocketConnection& operator=(const SocketConnection&) = delete;

    // Starts connecting and waits up to `wait` for the first outcome. Returns the notice for the
    // user when the connection was not made (empty when it was, or is still being made).
    std::string start(Nanos wait);

    bool connected() const { return state_ == State::Connected; }
    // Just connected since the last call (the caller then starts its own negotiation).
    bool takeFreshConnection() { return std::exchange(fresh_, false); }
    int fd() const { return state_ == State::Connected ? fd_ : -1; }

    // Moves the connection on: completes a connect in progress, retries when due, sends what is
    // queued. `now` is program time.
    void advance(Nanos now);
    std::optional<Nanos> nextEvent() const;

    // Queues bytes to send (dropped while not connected).
    void write(const std::uint8_t* data, std::size_t size);
    // Bytes that have arrived; empty when there are none. A closed connection is noted and
    // retried.
    std::vector<std::uint8_t> read();
    std::size_t unsent() const { return out_.size(); }

    std::vector<std::string> takeNotices() { return std::exchange(notices_, {}); }
    // Why there is no connection (refused, unreachable, lost), until one is made again; nullopt
    // while connected or while the first connect is still under way.
    std::optional<std::string> notOpen() const {
        if (state_ != State::Idle || problem_.empty()) return std::nullopt;
        return problem_;
    }
    const std::string& peer() const { return peer_; }

  private:
    enum class State { Idle, Connecting, Connected };
    int beginConnect();
    void finishConnect();
    void fail(int error);
    void lost();
    void flush();
    void closeSocket();

    std::string host_, port_, peer_;
    State state_ = State::Idle;
    int fd_ = -1;
    bool fresh_ = false;
    bool reported_ = false;  // the current outage has been reported
    Nanos now_{0}, retryAt_{0};
    std::vector<std::uint8_t> out_;
    std::vector<std::string> notices_;
    std::string problem_;  // why the last connection failed or ended
};

}  // namespace gm::platform::links
