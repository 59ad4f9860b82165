#pragma once
// The headless front-end: no display; keys come from a script as the program asks for them, and
// the screen is dumped where the script says. What tests and automation use.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "headless/key_script.h"
#include "platform/frontend.h"

namespace gm::platform {
class Machine;
}

namespace gm::headless {

// Writes NAME.txt (the shown rows as UTF-8), NAME.attr (a hex attribute or colour a cell) and
// NAME.png (640x400) into `dir`. Returns false when a file could not be written.
bool dumpScreen(platform::Machine& m, const std::filesystem::path& dir, const std::string& name);

// Exit status when an until="TEXT" of the script timed out.
inline constexpr int kExitUntilTimeout = 3;

class HeadlessFrontEnd : public platform::FrontEnd {
  public:
    // `untilTimeout`: program time an until="TEXT" waits for its text before the script fails
    // (`ended` "until-timeout", exit status 3, shot=final taken).
    HeadlessFrontEnd(std::vector<ScriptToken> script, std::optional<std::filesystem::path> dumpDir,
                     platform::Nanos untilTimeout = std::chrono::seconds(120));

    void keyWanted(platform::Machine& m) override;
    void pollInput(platform::Machine& m) override;
    bool waitForInput(platform::Machine& m, platform::Nanos timeout,
                      std::span<const int> lines) override;
    std::optional<platform::Nanos> deadline() const override;

    const std::vector<std::string>& shots() const { return shots_; }
    // Dump files that could not be written (named in the report's stderr note).
    const std::vector<std::string>& failedDumps() const { return failed_; }

  private:
    void takeShot(platform::Machine& m, const std::string& name);
    // True when the text of the until="TEXT" being waited for shows on the screen now.
    bool untilTextShown(platform::Machine& m);
    // Ends the program as a failed script once the wait for the screen has run out of time.
    void checkUntilTimeout(platform::Machine& m);

    std::vector<ScriptToken> script_;
    std::size_t next_ = 0;
    std::optional<platform::Nanos> holdUntil_;
    bool releasePending_ = false;  // a click's buttons are still down
    platform::Nanos untilTimeout_;
    std::optional<std::string> untilText_;  // waited for
    platform::Nanos untilGivesUpAt_{0};
    std::uint64_t untilCheckedGeneration_ = ~0ULL;  // the screen last looked at for it
    bool untilShown_ = false;                       // and what was found there
    std::optional<std::filesystem::path> dumpDir_;
    std::vector<std::string> shots_;
    std::vector<std::string> failed_;
};

}  // namespace gm::headless
