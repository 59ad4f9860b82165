/*
 * Keeps one outgoing TCP connection alive without blocking after the start. The state goes from
 * Idle to Connecting to Connected and falls back to Idle on failure or loss, with a new attempt
 * once retryAt_ is reached. advance() drives all of this and must be called regularly, as it also
 * supplies the clock in now_. Output waits in out_ until the socket takes it, and reported_ keeps
 * repeated failures from flooding the user with notices.
 */
#include "socket_connection.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "link_texts.h"

namespace gm::platform::links {

namespace {
// Counted from the failure, not from the start of the attempt.
constexpr Nanos kRetryInterval{3'000'000'000};
// How soon to look again while a connect is pending or output is still queued.
constexpr Nanos kConnectCheck{50'000'000};
// Negative, so it cannot be mistaken for an errno.
constexpr int kUnknownHost = -1;
}  // namespace

SocketConnection::SocketConnection(std::string host, std::string port)
    : host_(std::move(host)), port_(std::move(port)), peer_(host_ + ":" + port_) {}

SocketConnection::~SocketConnection() {
    closeSocket();
}

void SocketConnection::closeSocket() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// Returns 0 when a connect is under way or made, else an errno (or kUnknownHost).
int SocketConnection::beginConnect() {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    // The port must be a number; service names are not looked up.
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host_.c_str(), port_.c_str(), &hints, &found) != 0 || !found)
        return kUnknownHost;
    // Reported only if the address list runs out without setting an error of its own; otherwise
    // the last address's error wins.
    int error = ECONNREFUSED;
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) {
            error = errno;
            continue;
        }
        int one = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        // EINPROGRESS is the usual result on a non-blocking socket, and finishConnect() learns the
        // outcome. An address that fails later is not followed by the next one in the list.
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0 || errno == EINPROGRESS) {
            fd_ = fd;
            state_ = State::Connecting;
            ::freeaddrinfo(found);
            return 0;
        }
        error = errno;
        ::close(fd);
    }
    ::freeaddrinfo(found);
    return error;
}

std::string SocketConnection::start(Nanos wait) {
    if (int e = beginConnect()) {
        fail(e);
        // fail() has just queued its notice, as nothing was reported before the first attempt, so
        // front() has something to return.
        return std::exchange(notices_, {}).front();
    }
    pollfd p{fd_, POLLOUT, 0};
    ::poll(&p, 1, static_cast<int>(wait.count() / 1'000'000));
    finishConnect();
    // Idle here means the connect failed within the wait. Still connecting is no failure, and
    // returns an empty text.
    if (state_ == State::Idle) {
        auto notices = std::exchange(notices_, {});
        return notices.empty() ? std::string() : notices.front();
    }
    notices_.clear();
    return {};
}

void SocketConnection::finishConnect() {
    if (state_ != State::Connecting) return;
    pollfd p{fd_, POLLOUT, 0};
    // Not writable yet means the connect is still under way.
    if (::poll(&p, 1, 0) <= 0) return;
    int error = 0;
    socklen_t len = sizeof error;
    ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &len);
    // A refused connect also makes the socket writable, so only SO_ERROR tells success from
    // failure.
    if (error) {
        fail(error);
        return;
    }
    state_ = State::Connected;
    // Marks a connection whose user has yet to set up its session on it.
    fresh_ = true;
    problem_.clear();
    // Success is announced only after a reported failure or loss; a smooth first connect stays
    // silent.
    if (reported_) notices_.push_back(connectionMade(peer_));
    reported_ = false;
}

void SocketConnection::fail(int error) {
    closeSocket();
    state_ = State::Idle;
    retryAt_ = now_ + kRetryInterval;
    problem_ = error == kUnknownHost ? unknownHost(host_) : connectFailure(peer_, error);
    // Only the first failure of a series gives a notice, while problem_ follows the latest cause.
    if (!reported_) notices_.push_back(problem_);
    reported_ = true;
}

void SocketConnection::lost() {
    closeSocket();
    state_ = State::Idle;
    // Bytes meant for the old connection must not open the next one.
    out_.clear();
    retryAt_ = now_ + kRetryInterval;
    problem_ = connectionLost(peer_);
    notices_.push_back(problem_);
    // Set here too, so that failed retries after a loss add no further notices.
    reported_ = true;
}

void SocketConnection::advance(Nanos now) {
    now_ = now;
    if (state_ == State::Idle && now_ >= retryAt_) {
        if (int e = beginConnect()) fail(e);
    }
    // Runs right after beginConnect() as well, so a connect that completes at once is picked up in
    // the same call.
    finishConnect();
    flush();
}

std::optional<Nanos> SocketConnection::nextEvent() const {
    switch (state_) {
        case State::Idle: return retryAt_;
        case State::Connecting: return now_ + kConnectCheck;
        case State::Connected:
            return out_.empty() ? std::nullopt : std::optional<Nanos>(now_ + kConnectCheck);
    }
    return std::nullopt;
}

void SocketConnection::write(const std::uint8_t* data, std::size_t size) {
    // Bytes written while the line is down are dropped, not saved for the next connection.
    if (state_ != State::Connected) return;
    out_.insert(out_.end(), data, data + size);
    flush();
}

void SocketConnection::flush() {
    if (state_ != State::Connected || out_.empty()) return;
    // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that would
    // end the program.
    ssize_t n = ::send(fd_, out_.data(), out_.size(), MSG_NOSIGNAL);
    if (n > 0) {
        // A partial send keeps the rest in order: 3 of 10 bytes taken leaves 7 for the next flush.
        out_.erase(out_.begin(), out_.begin() + n);
    } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
        lost();
    }
}

std::vector<std::uint8_t> SocketConnection::read() {
    std::vector<std::uint8_t> got;
    if (state_ != State::Connected) return got;
    std::uint8_t buf[512];
    ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
    if (n > 0) {
        got.assign(buf, buf + n);
    } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
        lost();
    }
    return got;
}

}  // namespace gm::platform::links
