/*
 * Runs a terminal program inside a private tmux server and reads back what its pane shows. The
 * constructor writes the configuration file and starts the session, and the destructor kills the
 * server. In between, each action is one tmux command line run through the shell, and the shared
 * socket name leads them all to the same server. The free functions at the end work on captured
 * lines alone, turning UTF-8 into characters and SGR sequences into a foreground colour.
 */
#include "tmux_session.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

namespace gm::test {

namespace {

std::string runCommand(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// Together with the process id this keeps socket names distinct, so sessions of one process or of
// parallel test processes get separate servers.
std::atomic<int> gSessions{0};

}  // namespace

// Nothing can be escaped inside single quotes, so a quote closes the string, adds an escaped quote
// and reopens it: it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}

bool TmuxSession::available() {
    return std::system("command -v tmux >/dev/null 2>&1") == 0;
}

TmuxSession::TmuxSession(const std::filesystem::path& dir, int columns, int rows,
                         const std::string& command)
    : socket_("gm-test-" + std::to_string(::getpid()) + "-" + std::to_string(gSessions++)),
      config_(dir / "tmux.conf") {
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // new-session makes the server read it.
    std::ofstream(config_) << "set -g default-terminal xterm-256color\n"
                              "set -g status off\n";
    tmux("new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
         shellQuote(command));
}

TmuxSession::~TmuxSession() {
    tmux("kill-server");
}

std::string TmuxSession::tmux(const std::string& arguments) const {
    // UTF-8 in the client too, or capture-pane replaces what it cannot show.
    return runCommand("LANG=C.UTF-8 LC_ALL=C.UTF-8 tmux -u -L " + socket_ + " -f " +
                      shellQuote(config_.string()) + " " + arguments + " 2>/dev/null");
}

std::vector<std::string> TmuxSession::capture(bool escapes) const {
    std::istringstream in(tmux(std::string("capture-pane -p") + (escapes ? " -e" : "")));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string TmuxSession::query(const std::string& format) const {
    std::string out = tmux("display-message -p " + shellQuote(format));
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

// The keys go to the shell unquoted, so "Escape F10" arrives as two keys; literal text has to be
// quoted by the caller.
void TmuxSession::sendKeys(const std::string& keys) const {
    tmux("send-keys " + keys);
}

void TmuxSession::paste(const std::string& text) const {
    // The -- keeps text that starts with a dash from being taken as an option.
    tmux("set-buffer -b gm-paste -- " + shellQuote(text));
    tmux("paste-buffer -p -d -b gm-paste");
}

void TmuxSession::resize(int columns, int rows) const {
    tmux("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

bool TmuxSession::waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200; ++i) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last look after the final sleep, since the condition may have come true during it.
    return done();
}

std::u32string decodeUtf8(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the number of continuation bytes, six bits each: E2 A3 BF has two,
        // and 2, 23h and 3Fh join to U+28FF.
        int more = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
        char32_t c = more == 0 ? b : b & (0x3F >> more);
        for (int k = 1; k <= more && i + static_cast<std::size_t>(k) < s.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        i += static_cast<std::size_t>(more) + 1;
        out += c;
    }
    return out;
}

std::string foregroundAt(const std::string& line, int column) {
    std::string fg;
    int at = 0;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
            std::size_t j = i + 2;
            while (j < line.size() && !(line[j] >= 0x40 && line[j] <= 0x7E)) ++j;
            if (j < line.size() && line[j] == 'm') {
                std::vector<std::string> p;
                std::stringstream ps(line.substr(i + 2, j - i - 2));
                for (std::string f; std::getline(ps, f, ';');) p.push_back(f);
                // A sequence without parameters, ESC[m, is a full reset.
                if (p.empty()) fg.clear();
                for (std::size_t k = 0; k < p.size(); ++k) {
                    int n = p[k].empty() ? 0 : std::stoi(p[k]);
                    if (n == 0 || n == 39) {
                        fg.clear();
                    } else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) {
                        fg = p[k];
                    } else if (n == 38 && k + 1 < p.size()) {
                        // An extended colour takes five parameters as 38;2;r;g;b or three as
                        // 38;5;n; they are kept joined, and k moves past them.
                        std::size_t len = p[k + 1] == "2" ? 5 : 3;
                        fg.clear();
                        for (std::size_t m = k; m < k + len && m < p.size(); ++m)
                            fg += (m > k ? ";" : "") + p[m];
                        k += len - 1;
                    } else if (n == 48 && k + 1 < p.size()) {
                        // Background parameters are skipped, or the 31 in 48;5;31 would pass for a
                        // red foreground.
                        k += p[k + 1] == "2" ? 4 : 2;
                    }
                }
            }
            i = j + 1;
            continue;
        }
        // Tested only at a character, after the sequences before it have been applied; each
        // character counts as one column.
        if (at == column) return fg;
        auto b = static_cast<unsigned char>(line[i]);
        i += b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        ++at;
    }
    return fg;
}

}  // namespace gm::test
