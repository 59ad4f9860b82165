#pragma once
// The headless front-end: no display; keys come from a script as the program asks for them, and
// the screen is dumped where the script says. What tests and automation use.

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

class HeadlessFrontEnd : public platform::FrontEnd {
public:
    HeadlessFrontEnd(std::vector<ScriptToken> script, std::optional<std::filesystem::path> dumpDir);

    void keyWanted(platform::Machine& m) override;
    std::optional<platform::Nanos> deadline() const override { return holdUntil_; }

    const std::vector<std::string>& shots() const { return shots_; }
    // Dump files that could not be written (named in the report's stderr note).
    const std::vector<std::string>& failedDumps() const { return failed_; }

private:
    void takeShot(platform::Machine& m, const std::string& name);

    std::vector<ScriptToken> script_;
    std::size_t next_ = 0;
    std::optional<platform::Nanos> holdUntil_;
    std::optional<std::filesystem::path> dumpDir_;
    std::vector<std::string> shots_;
    std::vector<std::string> failed_;
};

}  // namespace gm::headless
