#include "update_run.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "console/console.h"
#include "frame/startup.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "station_settings.h"

namespace gm::app {

namespace {

// No one is at the screen: start-up's key waits (the logo) get Enter, and afterwards no key comes,
// so the link waits run to their replies or their time limit. A sign that holds the run longer
// than kSignTicks (a wait for a key no operator will press) gets ESC, which ends its link as an
// interruption; if the program still waits a minute later, it is ended as by Ctrl-C.
class UpdateFrontEnd final : public platform::FrontEnd {
  public:
    static constexpr std::uint64_t kSignTicks = 2 * 3600 * 182 / 10;  // two hours
    static constexpr std::uint64_t kGraceTicks = 60 * 182 / 10;

    explicit UpdateFrontEnd(const bool& startedUp) : startedUp_(startedUp) {}
    void keyWanted(platform::Machine& m) override {
        if (!startedUp_) {
            if (auto enter = platform::keyByName("Enter")) m.keyboard().push(*enter);
            return;
        }
        const std::uint64_t start = comm::transmission.signStartTick;
        const std::uint64_t spent = m.ticks() - std::min<std::uint64_t>(start, m.ticks());
        if (spent < kSignTicks) return;
        if (escapedSign_ != start) {
            escapedSign_ = start;
            if (auto esc = platform::keyByName("Esc")) m.keyboard().push(*esc);
        } else if (spent > kSignTicks + kGraceTicks) {
            m.breakProgram();
        }
    }

  private:
    const bool& startedUp_;
    std::uint64_t escapedSign_ = ~std::uint64_t{0};
};

std::string json(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(c));
            out += buf;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

template <class T>
std::string jsonList(const std::vector<T>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) out += ", ";
        if constexpr (std::is_same_v<T, std::string>)
            out += json(items[i]);
        else
            out += std::to_string(items[i]);
    }
    return out + "]";
}

std::string trimmed(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

}  // namespace

std::unique_ptr<UpdateRun> UpdateRun::fromOptions(const HostOptions& options,
                                                  const std::filesystem::path& station) {
    auto run = std::make_unique<UpdateRun>(options.updateSigns, options.verify);
    if (!run->wanted()) return run;
    if (hasConfigurationFile(station)) return run;
    std::cerr << "glowmarquee: --update needs the station's configuration (MQ900.CFG) in "
              << station.string() << ": start the station once and save its configuration\n";
    return nullptr;
}

std::optional<ChosenFrontEnd> UpdateRun::frontEnd() {
    return ChosenFrontEnd{std::make_unique<UpdateFrontEnd>(startedUp_), "update", nullptr};
}

StationProgram UpdateRun::program() {
    if (!wanted()) return {};
    return [this](std::string_view tail) { run(tail); };
}

void UpdateRun::run(std::string_view commandTail) {
    frame::runStartUp(commandTail);
    startedUp_ = true;
    results_ = comm::runUnattendedUpdates(signs_, verify_);
    quitProgram();
}

std::string UpdateRun::reportMembers() const {
    if (!wanted()) return {};
    std::ostringstream j;
    j << "\"signs\": [";
    for (std::size_t i = 0; i < results_.size(); ++i) {
        const comm::SignUpdateResult& r = results_[i];
        j << (i ? ",\n" : "\n") << "    {\"sign\": " << r.sign << ", \"result\": " << json(r.result)
          << ", \"status\": " << json(trimmed(r.status))
          << ",\n     \"loaded\": {\"messages\": " << jsonList(r.record.loadedMessages)
          << ", \"sequences\": " << jsonList(r.record.loadedSequences)
          << ", \"graphics\": " << jsonList(r.record.loadedGraphics)
          << "},\n     \"cleared\": " << jsonList(r.record.clearedGraphics)
          << ", \"warnings\": " << jsonList(r.record.warnings);
        if (verify_) j << ", \"mismatches\": " << jsonList(r.mismatches);
        j << "}";
    }
    j << (results_.empty() ? "]" : "\n  ]");
    return j.str();
}

int UpdateRun::exitStatus(int programStatus) const {
    if (!wanted() || programStatus != 0) return programStatus;
    if (results_.size() != signs_.size()) return kExitSignsNotUpdated;
    for (const comm::SignUpdateResult& r : results_)
        if (r.result != (verify_ ? "verified" : "updated")) return kExitSignsNotUpdated;
    return 0;
}

}  // namespace gm::app
