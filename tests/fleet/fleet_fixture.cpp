/*
 * Builds what the fleet tests run against: a live mosquitto, the station program as a child
 * process, and station folders on disk. Both child kinds start through one fork-and-exec helper
 * that sends their output to files, so later checks read those files instead of pipes. The broker
 * object writes its configuration and any password or certificate files once, then can be stopped
 * and started again on the same port and folder. The station makers write the broker's port into
 * the settings file, so a broker has to exist before the stations that use it.
 */
#include "fleet_fixture.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "comm/sign_directory.h"
#include "config/config_record.h"
#include "test_support/free_port.h"

namespace gm::fleet::test {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Probes by opening a loopback connection and closing it at once, with no MQTT spoken. A refused
// connection just means false, which lets start() call this repeatedly while the broker comes up.
bool accepts(int port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(s);
    return ok;
}

// std::system returns the wait status, so the test against 0 catches a command that ended with an
// error as well as a shell that could not be started.
void shell(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

// Returns the child's pid in the parent without waiting. The arguments are copied because execv
// wants writable char pointers, and the array is built before the fork so that the child only
// makes plain system calls. The child gets a process group of its own, so a Ctrl-C at the terminal
// does not reach it directly. If execv fails the child leaves with 127, as a shell would report
// it.
pid_t spawn(const std::vector<std::string>& args, const fs::path& out, const fs::path& err) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int n = ::open("/dev/null", O_RDONLY);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::dup2(n, 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    return pid;
}

// A file that does not exist yet reads as an empty string, which waitForLog() needs when it polls
// before the child has created its stderr file.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The stream is a temporary, so it is flushed and closed at the end of the statement and a process
// started next sees the whole file.
void write(const fs::path& p, const std::string& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// All fields but linkKind keep the defaults of ConfigRecord.
void writeConfig(const fs::path& station, char linkKind) {
    config::ConfigRecord record;
    record.linkKind = linkKind;
    const auto image = config::encodeConfig(record);
    write(station / "MQ900.CFG", std::string(image.begin(), image.end()));
}

// The text ends inside the [broker] table, so a key appended straight after it still belongs to
// that table; makeAgent() adds client_id this way.
std::string brokerSettings(int port) {
    return "[broker]\nhost = \"127.0.0.1\"\nport = " + std::to_string(port) + "\n";
}

}  // namespace

std::string programPath() {
    return GM_BINARY_DIR "/app/glowmarquee";
}

// The search resumes one character after each hit, so overlapping hits count: "aa" is found twice
// in "aaa".
int count(const std::string& in, const std::string& text) {
    int n = 0;
    for (std::size_t at = in.find(text); at != std::string::npos; at = in.find(text, at + 1)) ++n;
    return n;
}

TestBroker::TestBroker(const fs::path& folder) : TestBroker(folder, Locks{}) {}

TestBroker::TestBroker(const fs::path& folder, Locks locks)
    : folder_(folder), port_(gm::test::freePort()) {
    fs::create_directories(folder_);
    // Opens a single quote that each use closes after the file name: f + "ca.key'" gives the shell
    // one quoted word, so a folder with blanks in its path works.
    const std::string f = "'" + folder_.string() + "/";
    std::ofstream conf(folder_ / "mosquitto.conf");
    conf << "listener " << port_ << " 127.0.0.1\npersistence true\n"
         << "persistence_location " << folder_.string() << "/\nautosave_interval 1\n";
    // Started as root, the broker would read its files as the user mosquitto.
    if (::geteuid() == 0) conf << "user root\n";
    // An empty user name means no login at all: the password file is then neither made nor named
    // in the configuration.
    if (locks.user.empty()) {
        conf << "allow_anonymous true\n";
    } else {
        shell("/usr/bin/mosquitto_passwd -c -b " + f + "passwd' '" + locks.user + "' '" +
              locks.password + "' >/dev/null 2>&1");
        conf << "allow_anonymous false\npassword_file " << folder_.string() << "/passwd\n";
    }
    // Three steps that depend on each other: a self-signed CA, then the server's key and signing
    // request, then the server certificate signed with the CA's key. Clients need only ca.pem, the
    // file that caFile() names.
    if (locks.tls) {
        const std::string quiet = " >/dev/null 2>&1";
        shell("openssl req -x509 -newkey rsa:2048 -nodes -keyout " + f + "ca.key' -out " + f +
              "ca.pem' -days 2 -subj /CN=glowmarquee-test-ca" + quiet);
        shell("openssl req -newkey rsa:2048 -nodes -keyout " + f + "server.key' -out " + f +
              "server.csr' -subj /CN=127.0.0.1" + quiet);
        // Clients connect by address, and a certificate is matched to an address through its
        // subjectAltName, so the extension file carries IP:127.0.0.1.
        std::ofstream(folder_ / "san.ext") << "subjectAltName=IP:127.0.0.1\n";
        shell("openssl x509 -req -in " + f + "server.csr' -CA " + f + "ca.pem' -CAkey " + f +
              "ca.key' -CAcreateserial -out " + f + "server.pem' -days 2 -extfile " + f +
              "san.ext'" + quiet);
        conf << "cafile " << folder_.string() << "/ca.pem\ncertfile " << folder_.string()
             << "/server.pem\nkeyfile " << folder_.string() << "/server.key\n";
    }
    // The broker is another process and reads the file from disk, so the buffered text must be
    // written out before start().
    conf.close();
    start();
}

TestBroker::~TestBroker() {
    stop();
}

// Polls up to 200 times, 25 ms apart, so about five seconds, and leaves as soon as the port
// answers. A broker that never answers ends in an exception carrying its stderr.
void TestBroker::start() {
    pid_ = spawn({"/usr/sbin/mosquitto", "-c", (folder_ / "mosquitto.conf").string()},
                 folder_ / "broker.out", folder_ / "broker.err");
    for (int i = 0; i < 200 && !accepts(port_); ++i) std::this_thread::sleep_for(25ms);
    if (!accepts(port_))
        throw std::runtime_error("mosquitto did not start: " + readFile(folder_ / "broker.err"));
}

// SIGTERM lets mosquitto shut down in order and save its sessions. The blocking waitpid makes sure
// it has gone before a later start() takes the same port and files; pid_ = -1 turns a second
// stop() into nothing.
void TestBroker::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
}

Program::Program(const std::vector<std::string>& args, const fs::path& folder,
                 const std::string& name)
    : outFile_(folder / (name + ".out")), errFile_(folder / (name + ".err")) {
    std::vector<std::string> all = {programPath()};
    all.insert(all.end(), args.begin(), args.end());
    pid_ = spawn(all, outFile_, errFile_);
}

// wait(0ms) polls once. Only a child still running gives a negative value, and it is then killed
// and reaped so that no process outlives the test.
Program::~Program() {
    if (wait(0ms) < 0) {
        signal(SIGKILL);
        wait();
    }
}

// The loop tests the time after the first poll, so even a limit of 0 looks once. Once the child is
// reaped, its status is kept and later calls return it without another waitpid.
int Program::wait(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return status_;
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        int raw = 0;
        if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
            // A death by signal becomes 128 plus its number, as in a shell: SIGKILL, 9, reads as
            // 137. Neither form is negative, so -1 stays free for "still running".
            status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
            pid_ = -1;
            return status_;
        }
        std::this_thread::sleep_for(10ms);
    } while (std::chrono::steady_clock::now() < end);
    return -1;
}

void Program::signal(int sig) {
    // After reaping, pid_ is -1, and kill(-1, ...) would signal every process the user may reach;
    // the guard keeps that call from being made.
    if (pid_ > 0) ::kill(pid_, sig);
}

std::string Program::out() const {
    return readFile(outFile_);
}
std::string Program::err() const {
    return readFile(errFile_);
}

bool Program::waitForLog(const std::string& text, int times,
                         std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The whole file is read and counted anew on each pass, so `times` covers everything logged
    // since the child began, including lines from before this call.
    while (count(err(), text) < times) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

Ran run(const std::vector<std::string>& args, const fs::path& folder) {
    // The counter gives each run its own files, run1.out, run2.out and so on, so runs in one
    // folder do not overwrite each other.
    static int n = 0;
    Program p(args, folder, "run" + std::to_string(++n));
    Ran r;
    // A program still running after 120 seconds leaves -1 here, and the destructor of p kills it
    // on return.
    r.status = p.wait(std::chrono::seconds(120));
    r.out = p.out();
    r.err = p.err();
    return r;
}

void makePublisher(const fs::path& station, int brokerPort) {
    // The demonstration station is generated beside the wanted one, "pub-demo" for "pub", and
    // removed once its messages and pictures are copied.
    const fs::path demo = station.parent_path() / (station.filename().string() + "-demo");
    const std::string make =
        "'" GM_BINARY_DIR "/tools/demo-station/gm_demo_station' '" + demo.string() + "' >/dev/null";
    if (std::system(make.c_str()) != 0) throw std::runtime_error("no demonstration station");
    fs::create_directories(station / "SEQUENCE");
    fs::copy(demo / "MESSAGE", station / "MESSAGE", fs::copy_options::recursive);
    fs::copy(demo / "pictures", station / "pictures", fs::copy_options::recursive);
    fs::remove_all(demo);
    for (int sign = 1; sign <= 20; ++sign) {
        char name[16];
        std::snprintf(name, sizeof name, "$ON_0700.S%02d", sign);
        // The length 13 is the 12 characters of "WELCOME,OPEN" plus the closing NUL, which a
        // string made from the bare literal would lose.
        write(station / "SEQUENCE" / name, std::string("WELCOME,OPEN\0", 13));
    }
    writeConfig(station, 'T');
    write(station / "glowmarquee.toml", brokerSettings(brokerPort));
}

void makeAgent(const fs::path& station, int brokerPort, const std::string& clientId,
               const std::string& signs, const std::string& extraSettings, bool direct) {
    for (const char* sub : {"MESSAGE", "SEQUENCE", "pictures"})
        fs::create_directories(station / sub);
    writeConfig(station, direct ? 'S' : 'T');
    std::string directory;
    for (int sign = 1; sign <= 20; ++sign) {
        // Sign 1 gets 555-0111 and sign 20 gets 555-0130. Blanks pad each number to the fixed
        // length, so the entries follow one another without separators and a sign's place comes
        // from its number alone.
        std::string number = "555-01" + std::to_string(10 + sign);
        number.resize(comm::kSignNumberLength, ' ');
        directory += number;
    }
    write(station / "MQ900.PN", directory);
    // The order matters in TOML: extraSettings come first because a key after a table header
    // belongs to that table, and client_id follows the broker settings to land in [broker].
    write(station / "glowmarquee.toml", extraSettings + brokerSettings(brokerPort) +
                                            "client_id = \"" + clientId +
                                            "\"\n[agent]\nsigns = \"" + signs + "\"\n");
}

}  // namespace gm::fleet::test
