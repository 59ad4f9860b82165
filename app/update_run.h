#pragma once
// glowmarquee --update=LIST [--verify] and --audit=LIST [--set-clock]: the station started
// without a screen, each listed sign updated in turn by the connected menu's own update (or read
// and compared with the station, changing nothing), a line on stderr per step and a summary per
// sign, and a result per sign for the report.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comm/unattended_update.h"
#include "frontend_choice.h"
#include "host/settings.h"
#include "host_options.h"
#include "platform/frontend.h"
#include "station_run.h"

namespace gm::app {

// Exit status when the run ended but not every sign was updated (and verified when asked), or,
// for an audit, not every sign was in sync.
inline constexpr int kExitSignsNotUpdated = 5;

// Start-up step 2b. Without --update every member leaves the ordinary run as it is.
class UpdateRun {
  public:
    // What is done to each sign: updated (verified), or audited (its clock set).
    struct Job {
        bool verify = false;
        bool audit = false;
        bool setClock = false;
    };
    UpdateRun(std::vector<int> signs, Job job, int signTimeoutSeconds)
        : signs_(std::move(signs)), job_(job), signTimeoutSeconds_(signTimeoutSeconds) {}
    UpdateRun(const UpdateRun&) = delete;
    UpdateRun& operator=(const UpdateRun&) = delete;

    // The run the options ask for; null (the reason printed) when --update or --audit cannot run
    // in the station folder: without its configuration the configuration screen would wait for an
    // operator.
    static std::unique_ptr<UpdateRun> fromOptions(const HostOptions& options,
                                                  const platform::HostSettings& settings,
                                                  const std::filesystem::path& station);
    bool wanted() const { return !signs_.empty(); }

    // A front-end that answers start-up's key waits (the logo) with Enter and otherwise shows and
    // types nothing.
    std::optional<ChosenFrontEnd> frontEnd();
    // The program (start-up, the updates, then the station's own quit path, which hangs up), or
    // none for an ordinary run.
    StationProgram program();

    // How the run ended as the process ends it: with --update the exit status is
    // kExitSignsNotUpdated unless the program quit normally and every sign was updated (verified
    // with --verify); with --audit, unless every sign was in sync. Signs the run did not finish get
    // their result now, with how it ended as the reason. An ordinary run's `info` is returned as it
    // is.
    platform::ExitInfo finish(platform::ExitInfo info);
    // `"signs": [...]` for the report (empty for an ordinary run); after finish.
    std::string reportMembers() const;

  private:
    [[noreturn]] void run(std::string_view commandTail);

    std::vector<int> signs_;
    Job job_;
    int signTimeoutSeconds_;
    bool startedUp_ = false;
    std::optional<int> current_;  // the sign being updated
    std::vector<comm::SignUpdateResult> results_;
};

}  // namespace gm::app
