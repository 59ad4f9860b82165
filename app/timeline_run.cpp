/*
 * Carries a --timeline request from the options to the written result, running the station's
 * start-up on the way. fromOptions refuses bad requests early, and chooseClock, frontEnd and
 * program shape the machine run. During it, run computes and renders the timeline into output_,
 * and finish writes that out after the program has ended. The flags startedUp_ and rangeRefused_
 * carry state between these steps.
 */
#include "timeline_run.h"

#include <ctime>
#include <fstream>
#include <iostream>

#include "console/console.h"
#include "frame/startup.h"
#include "locked_station.h"
#include "output_files.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "station_settings.h"
#include "timeline_formats.h"
#include "timeline_sources.h"

namespace gm::app {

namespace {

constexpr std::int64_t kDefaultDays = 7;

// Start-up's key waits (the logo) get Enter; after that the timeline asks for no key.
class StartUpOnlyFrontEnd final : public platform::FrontEnd {
  public:
    explicit StartUpOnlyFrontEnd(const bool& startedUp) : startedUp_(startedUp) {}
    void keyWanted(platform::Machine& m) override {
        if (startedUp_) return;
        if (auto enter = platform::keyByName("Enter")) m.keyboard().push(*enter);
    }

  private:
    // A reference, so that the flag TimelineRun::run sets after start-up is seen here; the
    // TimelineRun must outlive this front-end.
    const bool& startedUp_;
};

}  // namespace

std::unique_ptr<TimelineRun> TimelineRun::fromOptions(const HostOptions& options,
                                                      const platform::HostSettings& settings,
                                                      const std::filesystem::path& station) {
    auto run =
        std::make_unique<TimelineRun>(options, settings.resolve(station, settings.virtualSigns));
    // A run that is not wanted still comes back as an object, whose program is empty and whose
    // finish passes the status through; nullptr means a refusal already printed.
    if (!run->wanted()) return run;
    if (!hasConfigurationFile(station)) {
        std::cerr << "glowmarquee: --timeline needs the station's configuration (MQ900.CFG) in "
                  << station.string() << ": start the station once and save its configuration\n";
        return nullptr;
    }
    if (options.output) {
        if (auto why = whyCannotWrite(*options.output)) {
            std::cerr << "glowmarquee: --output: " << *why << "\n";
            return nullptr;
        }
    }
    // Checked here when both ends are given; run repeats the check once defaults have filled in a
    // missing one.
    if (options.timelineFrom && options.timelineTo &&
        *options.timelineTo - *options.timelineFrom > kMostTimelineDays * 86400) {
        std::cerr << "glowmarquee: a timeline covers at most " << kMostTimelineDays << " days\n";
        return nullptr;
    }
    return run;
}

void TimelineRun::chooseClock(platform::MachineSetup& setup,
                              const platform::HostSettings& settings) const {
    if (!wanted() || options_.clock == "virtual") return;
    setup.clock = std::make_unique<platform::VirtualClock>();
    if (setup.stationStart) return;
    // Station seconds follow local wall time, so the UTC offset is added: one hour east of UTC
    // adds 3600.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    setup.stationStart =
        static_cast<std::int64_t>(t) + local.tm_gmtoff + settings.clockOffsetSeconds;
}

std::optional<ChosenFrontEnd> TimelineRun::frontEnd() {
    return ChosenFrontEnd{std::make_unique<StartUpOnlyFrontEnd>(startedUp_), "timeline", nullptr};
}

StationProgram TimelineRun::program() {
    if (!wanted()) return {};
    // The program holds this object's address, so the TimelineRun must live until the machine has
    // finished.
    return [this](std::string_view tail) { run(tail); };
}

Timeline TimelineRun::work(std::int64_t now) const {
    Timeline t;
    // Whole minutes: the signs' entries fall on them.
    t.from = options_.timelineFrom.value_or(now - (now % 60 + 60) % 60);
    t.to = options_.timelineTo.value_or(t.from + kDefaultDays * 86400);
    t.source = options_.timelineSource;
    const bool fromSigns = t.source == "signs";
    if (!fromSigns) t.warnings = unreachableSequenceWarnings();
    for (int sign : options_.timelineSigns) {
        std::optional<SignTimelineSource> src;
        if (fromSigns) {
            std::string why;
            src = virtualSignSource(sign, signsFolder_, why);
            if (!src) {
                t.warnings.push_back(why);
                // A sign that cannot be read keeps its row with an empty schedule, next to the
                // warning. holdsMessage is set because calling an empty std::function throws.
                src = SignTimelineSource{};
                src->sign = sign;
                src->holdsMessage = [](const std::string&) { return false; };
            }
        } else {
            src = stationSource(sign);
        }
        SignTimeline s = signTimeline(*src, t.from, t.to);
        for (std::string& w : signWarnings(*src, s, t.from, t.to)) t.warnings.push_back(w);
        t.signs.push_back(std::move(s));
    }
    return t;
}

void TimelineRun::run(std::string_view commandTail) {
    frame::runStartUp(commandTail);
    startedUp_ = true;
    const Timeline t = work(platform::Machine::current().stationSeconds());
    // Defaults can still produce a bad range, for instance an end given alone that lies before
    // now. The refusal is noted here and printed by finish.
    if (t.to <= t.from || t.to - t.from > kMostTimelineDays * 86400) {
        rangeRefused_ = true;
        quitProgram();
    }
    output_ = options_.timelineFormat == "json"   ? timelineJson(t)
              : options_.timelineFormat == "html" ? timelineHtml(t)
                                                  : timelineText(t);
    quitProgram();
}

int TimelineRun::finish(int programStatus) const {
    if (!wanted()) return programStatus;
    noteLockedStation(programStatus, "no timeline written");
    // A failed program's own status goes out ahead of the range refusal, and nothing is written.
    if (programStatus != 0) return programStatus;
    if (rangeRefused_) {
        std::cerr << "glowmarquee: --to must come after --from, at most " << kMostTimelineDays
                  << " days after it\n";
        return kExitBadOptions;
    }
    if (!options_.output) {
        std::cout << output_ << std::flush;
        return std::cout ? 0 : kExitReportNotWritten;
    }
    std::ofstream out(*options_.output, std::ios::binary | std::ios::trunc);
    out << output_;
    // Buffered data may fail only on its way to the file, so the flush comes before the test.
    if (!out.flush()) {
        std::cerr << "glowmarquee: " << options_.output->string() << ": cannot be written\n";
        return kExitReportNotWritten;
    }
    return 0;
}

}  // namespace gm::app
