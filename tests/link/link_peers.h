#pragma once
// The far ends the link tests start themselves, on loopback only, bounded in time: a socat pty
// pair, ser2net serving a pty, a listening TCP socket. Each is stopped when it goes out of scope.

#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "test_support/free_port.h"

extern char** environ;

namespace linktest {

// Waits up to `limit` of wall time for `done`; true when it came.
inline bool waitFor(const std::function<bool()>& done,
                    std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class Process {
  public:
    explicit Process(std::vector<std::string> argv) {
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, args[0], &fa, nullptr, args.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&fa);
    }
    ~Process() { stop(); }
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    bool running() const { return pid_ > 0; }
    void stop() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        int status = 0;
        if (!waitFor([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; },
                     std::chrono::milliseconds(2000))) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
        }
        pid_ = -1;
    }

  private:
    pid_t pid_ = -1;
};

// Two linked ptys at `a` and `b`: what is written to one is read from the other.
class PtyPair {
  public:
    PtyPair(std::filesystem::path a, std::filesystem::path b) : a_(std::move(a)), b_(std::move(b)) {
        start();
    }
    void start() {
        socat_ = std::make_unique<Process>(std::vector<std::string>{
            "socat", "pty,raw,echo=0,link=" + a_.string(), "pty,raw,echo=0,link=" + b_.string()});
        ready_ =
            waitFor([&] { return std::filesystem::exists(a_) && std::filesystem::exists(b_); });
    }
    void stop() {
        socat_.reset();
        waitFor([&] { return !std::filesystem::exists(a_); });
    }
    bool ready() const { return ready_; }
    const std::filesystem::path& a() const { return a_; }
    const std::filesystem::path& b() const { return b_; }

  private:
    std::filesystem::path a_, b_;
    std::unique_ptr<Process> socat_;
    bool ready_ = false;
};

using gm::test::freePort;

// A listening socket on 127.0.0.1 that accepts one peer at a time.
class Listener {
  public:
    Listener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        int one = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(fd_, 4);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~Listener() {
        dropPeer();
        ::close(fd_);
    }
    int port() const { return port_; }
    // Accepts the next peer, waiting up to 3 s; false when none came.
    bool accept() {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 3000) != 1) return false;
        peer_ = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
        return peer_ >= 0;
    }
    int peer() const { return peer_; }
    void dropPeer() {
        if (peer_ >= 0) ::close(peer_);
        peer_ = -1;
    }

  private:
    int fd_ = -1, peer_ = -1, port_ = 0;
};

// Reads what is there on `fd` within `limit`, up to `want` bytes.
inline std::string readSome(int fd, std::size_t want,
                            std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
    std::string got;
    auto end = std::chrono::steady_clock::now() + limit;
    while (got.size() < want && std::chrono::steady_clock::now() < end) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 10) == 1) {
            char buf[256];
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) break;
            got.append(buf, static_cast<std::size_t>(n));
        }
    }
    return got;
}

}  // namespace linktest
