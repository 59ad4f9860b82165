#pragma once
// glowmarquee --update=LIST [--verify]: the station started without a screen, each listed sign
// updated in turn by the connected menu's own update, and a result per sign for the report.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comm/unattended_update.h"
#include "platform/frontend.h"

namespace gm::app {

// Exit status when the run ended but not every sign was updated (and verified when asked).
inline constexpr int kExitSignsNotUpdated = 5;

class UpdateRun {
public:
    UpdateRun(std::vector<int> signs, bool verify) : signs_(std::move(signs)), verify_(verify) {}

    // Why the station folder cannot be updated unattended (no configuration to start from: the
    // configuration screen would wait for an operator), or nullopt.
    static std::optional<std::string> refusal(const std::filesystem::path& station);

    // A front-end that answers start-up's key waits (the logo) with Enter and otherwise shows and
    // types nothing.
    std::unique_ptr<platform::FrontEnd> makeFrontEnd();
    // The program: start-up, the updates, then the station's own quit path (which hangs up).
    [[noreturn]] void program(std::string_view commandTail);

    // `"signs": [...]` for the report.
    std::string signsJson() const;
    // 0 only when the program quit normally and every sign was updated (verified with --verify).
    int exitStatus(int programStatus) const;

private:
    std::vector<int> signs_;
    bool verify_;
    bool startedUp_ = false;
    std::vector<comm::SignUpdateResult> results_;
};

}  // namespace gm::app
