#include "update_run.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "console/console.h"
#include "frame/startup.h"
#include "locked_station.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "sign_report.h"
#include "station_settings.h"

namespace gm::app {

namespace {

// No one is at the screen: start-up's key waits (the logo) get Enter, and afterwards no key comes,
// so the link waits run to their replies or their time limits. A sign still holding the run when
// its own bound has passed (the link waits end by themselves then; this is a wait for a key no
// operator will press) gets ESC a few seconds later; if the program still waits a minute after
// the bound, it is ended as by Ctrl-C.
class UpdateFrontEnd final : public platform::FrontEnd {
  public:
    static constexpr std::uint64_t kEscapeTicks = 5 * 182 / 10;
    static constexpr std::uint64_t kGraceTicks = 60 * 182 / 10;

    UpdateFrontEnd(const bool& startedUp, int signSeconds)
        : startedUp_(startedUp),
          signTicks_(signSeconds > 0 ? static_cast<std::uint64_t>(signSeconds) * 182 / 10 + 1
                                     : ~std::uint64_t{0} / 2) {}
    void keyWanted(platform::Machine& m) override {
        if (!startedUp_) {
            if (auto enter = platform::keyByName("Enter")) m.keyboard().push(*enter);
            return;
        }
        const std::uint64_t start = comm::transmission.signStartTick;
        const std::uint64_t spent = m.ticks() - std::min<std::uint64_t>(start, m.ticks());
        if (spent < signTicks_ + kEscapeTicks) return;
        if (escapedSign_ != start) {
            escapedSign_ = start;
            if (auto esc = platform::keyByName("Esc")) m.keyboard().push(*esc);
        } else if (spent > signTicks_ + kGraceTicks) {
            m.breakProgram();
        }
    }

  private:
    const bool& startedUp_;
    std::uint64_t signTicks_;
    // All ones, a value no real start tick reaches, so the first overdue sign is not taken for one
    // already escaped.
    std::uint64_t escapedSign_ = ~std::uint64_t{0};
};

// A sign's text for a log: its control and code page bytes (line noise) as <XX>.
std::string printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            out += c;
            continue;
        }
        char hex[8];
        std::snprintf(hex, sizeof hex, "<%02X>", byte);
        out += hex;
    }
    return out;
}

// How the program ended, for the signs it did not finish.
std::string endedReason(const platform::ExitInfo& info) {
    const std::string signal = signalName();
    if (!signal.empty()) return "the program was ended (" + signal + ")";
    if (info.internalError)
        return "the program stopped with internal error " + std::to_string(*info.internalError);
    return "the program ended (" + info.ended + ")";
}

}  // namespace

std::unique_ptr<UpdateRun> UpdateRun::fromOptions(const HostOptions& options,
                                                  const platform::HostSettings& settings,
                                                  const std::filesystem::path& station) {
    const bool audit = !options.auditSigns.empty();
    auto run = std::make_unique<UpdateRun>(audit ? options.auditSigns : options.updateSigns,
                                           Job{options.verify, audit, options.setClock},
                                           settings.signTimeoutSeconds);
    if (!run->wanted()) return run;
    if (hasConfigurationFile(station)) return run;
    std::cerr << "glowmarquee: " << (audit ? "--audit" : "--update")
              << " needs the station's configuration (MQ900.CFG) in " << station.string()
              << ": start the station once and save its configuration\n";
    return nullptr;
}

std::optional<ChosenFrontEnd> UpdateRun::frontEnd() {
    return ChosenFrontEnd{std::make_unique<UpdateFrontEnd>(startedUp_, signTimeoutSeconds_),
                          "update", nullptr};
}

StationProgram UpdateRun::program() {
    // An empty program makes runStationProgram go straight to the station.
    if (!wanted()) return {};
    return [this](std::string_view tail) { run(tail); };
}

void UpdateRun::run(std::string_view commandTail) {
    frame::runStartUp(commandTail);
    startedUp_ = true;
    comm::UnattendedRun how;
    how.verify = job_.verify;
    how.audit = job_.audit;
    how.setClock = job_.setClock;
    how.signTimeoutSeconds = signTimeoutSeconds_;
    how.progress = [this](int sign, const std::string& line) {
        current_ = sign;
        std::cerr << "glowmarquee: sign " << sign << ": " << printable(line) << std::endl;
    };
    how.done = [this](const comm::SignUpdateResult& r) {
        current_.reset();
        results_.push_back(r);
        // An audit's report has its shape for a sign never reached too.
        if (job_.audit && !results_.back().audit) results_.back().audit.emplace();
    };
    comm::runUnattendedUpdates(signs_, how);
    quitProgram();
}

platform::ExitInfo UpdateRun::finish(platform::ExitInfo info) {
    if (!wanted()) return info;
    noteLockedStation(info.status, "no sign called");
    const std::string ended = endedReason(info);
    for (std::size_t i = results_.size(); i < signs_.size(); ++i) {
        comm::SignUpdateResult r;
        r.sign = signs_[i];
        r.result = comm::RESULT_FAILED;
        r.reason = (current_ && *current_ == r.sign ? "Interrupted: " : "Not tried: ") + ended;
        if (job_.audit) r.audit.emplace();
        results_.push_back(std::move(r));
    }
    for (const comm::SignUpdateResult& r : results_)
        std::cerr << "glowmarquee: " << printable(signSummaryLine(r)) << "\n";
    if (info.status != 0) return info;
    for (const comm::SignUpdateResult& r : results_)
        if (r.result != (job_.audit    ? comm::RESULT_IN_SYNC
                         : job_.verify ? comm::RESULT_VERIFIED
                                       : comm::RESULT_UPDATED))
            info.status = kExitSignsNotUpdated;
    return info;
}

std::string UpdateRun::reportMembers() const {
    if (!wanted()) return {};
    std::string j = "\"signs\": [";
    for (std::size_t i = 0; i < results_.size(); ++i)
        j += (i ? ",\n    " : "\n    ") + signReportJson(results_[i], job_.verify);
    return j + (results_.empty() ? "]" : "\n  ]");
}

}  // namespace gm::app
