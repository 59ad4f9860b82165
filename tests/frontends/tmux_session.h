#pragma once
// A detached tmux session on a server of its own, for driving a terminal program in tests.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gm::test {

class TmuxSession {
  public:
    // True when tmux can be run.
    static bool available();
    // Starts a session of `columns` x `rows` (TERM xterm-256color, UTF-8) running the shell
    // command `command`; the server's files go into `dir`.
    TmuxSession(const std::filesystem::path& dir, int columns, int rows,
                const std::string& command);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // The pane's lines, with SGR sequences when `escapes`.
    std::vector<std::string> capture(bool escapes = false) const;
    // A tmux format for the pane, e.g. "#{alternate_on}".
    std::string query(const std::string& format) const;
    void sendKeys(const std::string& keys) const;
    // Pastes `text` as a terminal does: bracketed when the program asked for it.
    void paste(const std::string& text) const;
    void resize(int columns, int rows) const;

    // Polls `done` until it holds or ten seconds have passed; returns whether it held.
    static bool waitFor(const std::function<bool()>& done);

  private:
    std::string tmux(const std::string& arguments) const;
    std::string socket_;
    std::filesystem::path config_;
};

// Single-quoted for sh.
std::string shellQuote(const std::string& s);

// The foreground colour SGR sequences in a captured line give column `column` ("96",
// "38;2;85;255;255", "" for the default).
std::string foregroundAt(const std::string& line, int column);

// The characters of a captured line (UTF-8 decoded).
std::u32string decodeUtf8(const std::string& s);

}  // namespace gm::test
