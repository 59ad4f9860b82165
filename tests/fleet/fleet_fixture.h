#pragma once
// What the fleet tests share: a real mosquitto broker on a free loopback port (its sessions kept
// on disk, so it can be stopped and started again), the station program run as a child process,
// and station folders for a publisher and for line agents on the virtual line.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace gm::fleet::test {

class TestBroker {
  public:
    // `login`: only USER with password PASS may connect; `tls`: TLS only, with a certificate for
    // 127.0.0.1 signed by the CA in caFile().
    struct Locks {
        std::string user, password;
        bool tls = false;
    };
    explicit TestBroker(const std::filesystem::path& folder);
    TestBroker(const std::filesystem::path& folder, Locks locks);
    std::filesystem::path caFile() const { return folder_ / "ca.pem"; }
    ~TestBroker();
    int port() const { return port_; }
    void start();  // on the same port each time
    void stop();

  private:
    std::filesystem::path folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

// The station program as a child: stdout and stderr go to files of `folder`.
class Program {
  public:
    Program(const std::vector<std::string>& args, const std::filesystem::path& folder,
            const std::string& name);
    ~Program();
    // Waits up to `limit` for the end; the exit status, or -1 when it still runs.
    int wait(std::chrono::milliseconds limit = std::chrono::seconds(60));
    void signal(int sig);
    std::string out() const;
    std::string err() const;
    // Waits until stderr holds `text` `times` times; false after `limit`.
    bool waitForLog(const std::string& text, int times = 1,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) const;

  private:
    std::filesystem::path outFile_, errFile_;
    pid_t pid_ = -1;
    int status_ = -1;
};

// Runs the program to its end: exit status, stdout and stderr.
struct Ran {
    int status = -1;
    std::string out, err;
};
Ran run(const std::vector<std::string>& args, const std::filesystem::path& folder);

std::string programPath();
// How many times `text` occurs in `in`.
int count(const std::string& in, const std::string& text);

// A publishing station: the demonstration station's messages and picture, and for every sign
// 1-20 a schedule "$ON_0700.Snn" naming WELCOME and OPEN.
void makePublisher(const std::filesystem::path& station, int brokerPort);
// A line agent's station: a modem installation on the virtual line, every sign 1-20 a number of
// its own in MQ900.PN (or, `direct`, virtual sign 1 cabled to the primary port); `extraSettings`
// go at the top of its glowmarquee.toml.
void makeAgent(const std::filesystem::path& station, int brokerPort, const std::string& clientId,
               const std::string& signs, const std::string& extraSettings = "",
               bool direct = false);

}  // namespace gm::fleet::test
