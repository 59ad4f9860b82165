#pragma once
// glowmarquee --timeline=LIST: the station started without a screen, what each listed sign runs
// over the range worked out from its source by the signs' own rules, written as text, JSON or
// HTML to standard output or --output, then the end. Nothing is sent to any sign.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frontend_choice.h"
#include "host/settings.h"
#include "host_options.h"
#include "platform/machine.h"
#include "station_run.h"
#include "timeline.h"

namespace gm::app {

// The longest range a timeline covers.
inline constexpr std::int64_t kMostTimelineDays = 366;

class TimelineRun {
  public:
    TimelineRun(const HostOptions& options, std::filesystem::path signsFolder)
        : options_(options), signsFolder_(std::move(signsFolder)) {}
    TimelineRun(const TimelineRun&) = delete;
    TimelineRun& operator=(const TimelineRun&) = delete;

    // The run the options ask for; null (the reason printed) when it cannot run: no configuration
    // in the station folder, an --output that cannot be written, a range over kMostTimelineDays.
    static std::unique_ptr<TimelineRun> fromOptions(const HostOptions& options,
                                                    const platform::HostSettings& settings,
                                                    const std::filesystem::path& station);
    bool wanted() const { return !options_.timelineSigns.empty(); }

    // The timeline runs on the virtual clock (start-up's waits then take no time), from the
    // station clock's now unless --clock=virtual or --start say otherwise.
    void chooseClock(platform::MachineSetup& setup, const platform::HostSettings& settings) const;
    // A front-end that answers start-up's key waits with Enter and shows nothing.
    std::optional<ChosenFrontEnd> frontEnd();
    // Start-up, the timeline, then the station's own quit path.
    StationProgram program();
    // Writes the timeline (after the program ended): the program's status; kExitBadOptions when
    // the range turned out empty or too long, kExitReportNotWritten when the output could not be
    // written.
    int finish(int programStatus) const;

    // The timeline of the listed signs from the station's tables or the virtual signs (station
    // code: after start-up).
    Timeline work(std::int64_t now) const;

  private:
    [[noreturn]] void run(std::string_view commandTail);

    const HostOptions& options_;
    std::filesystem::path signsFolder_;
    bool startedUp_ = false;
    bool rangeRefused_ = false;  // --from and --to as given with the clock's now make no range
    std::string output_;
};

}  // namespace gm::app
