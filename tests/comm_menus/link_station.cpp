/*
 * Boots the station on a virtual machine whose serial ports lead to virtual signs, and types at it
 * from a script. The constructor builds the folder, front end, machine, network and configuration
 * file in that order, and a directory or other file has to be written before run() if start-up is
 * to find it. run() clears the program-wide state and hands control to the station. From then on
 * the script moves only inside keyWanted, when the program looks for a key. The destructor
 * detaches the borrowed observers first and then drops the machine before the network.
 */
#include "link_station.h"

#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include "assembly/station_state.h"
#include "config/config_record.h"

namespace gm::test {

namespace fs = std::filesystem;

namespace {

class WaitingFrontEnd final : public platform::FrontEnd {
  public:
    WaitingFrontEnd(std::vector<WaitStep> steps, double limitSeconds)
        : steps_(std::move(steps)), limit_(static_cast<std::int64_t>(limitSeconds * 1e9)) {}
    // A call delivers at most one scripted key. Keys left from the current step go before the next
    // step is tested, so `ready` is not evaluated while a step is still being typed.
    void keyWanted(platform::Machine& m) override {
        const std::int64_t now = m.clock().now().count();
        if (ended_) return;  // the quit path may look for keys on its way out
        if (!pending_.empty()) {
            pressKey(m, pending_.front());
            pending_.erase(pending_.begin());
            lastStep_ = now;
            return;
        }
        // The limit is measured on the machine's clock from the last step or key taken, so each
        // one restarts the wait. Once the steps are used up, the next look for a key ends the run
        // without waiting.
        if (next_ >= steps_.size() || now - lastStep_ > limit_) {
            ended_ = true;
            // A step that never became ready: what the screen showed instead.
            if (next_ < steps_.size()) {
                std::fprintf(stderr, "step %zu never became ready; page %d shows:\n", next_,
                             m.video().displayPage());
                for (int r = 0; r < 25; ++r) std::fprintf(stderr, "|%s|\n", shownRow(m, r).c_str());
            }
            m.noteScriptEnd();
            m.breakProgram();
        }
        if (!steps_[next_].ready(m)) return;
        lastStep_ = now;
        WaitStep& step = steps_[next_++];
        if (step.act) step.act(m);
        pending_ = step.keys;
        // A step made of keys types its first one in the same call. The nested call finds pending_
        // filled, presses one key and returns, so it goes no deeper.
        if (!step.act && !pending_.empty()) keyWanted(m);
    }
    std::size_t taken() const { return next_; }
    void setLimit(double seconds) { limit_ = static_cast<std::int64_t>(seconds * 1e9); }

  private:
    std::vector<WaitStep> steps_;
    std::size_t next_ = 0;
    std::int64_t limit_;
    std::int64_t lastStep_ = 0;
    bool ended_ = false;
    std::vector<std::string> pending_;
};

// A fixed start time keeps runs repeatable. tm_year counts from 1900 and tm_mon from 0, and timegm
// reads the fields as UTC, so the host's time zone has no effect.
std::int64_t stationStart() {
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 22;
    tm.tm_hour = 9;
    tm.tm_min = 30;
    return static_cast<std::int64_t>(timegm(&tm));
}

}  // namespace

std::string shownRow(platform::Machine& m, int row) {
    return cells(m.video(), row, 0, 80);
}

std::function<bool(platform::Machine&)> shows(int row, int column, std::string text) {
    // The mode test comes first so that cells are compared only in text mode 3. Text that would
    // run past column 80 can't match, because substr returns fewer characters.
    return [=](platform::Machine& m) {
        return m.video().mode() == 3 &&
               shownRow(m, row).substr(static_cast<std::size_t>(column), text.size()) == text;
    };
}

std::function<bool(platform::Machine&)> showsAnywhere(std::string text) {
    return [=](platform::Machine& m) {
        if (m.video().mode() != 3) return false;
        for (int r = 0; r < 25; ++r)
            if (shownRow(m, r).find(text) != std::string::npos) return true;
        return false;
    };
}

WaitStep when(std::function<bool(platform::Machine&)> ready, std::vector<const char*> keyNames) {
    std::vector<std::string> keys;
    for (const char* n : keyNames) {
        const std::string_view name(n);
        // A name in double quotes is text to type: "9w55" in quotes becomes the four keys 9, w, 5
        // and 5, while Enter stays one key. The size test lets a lone quote mark pass as a key of
        // its own.
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
            for (char c : name.substr(1, name.size() - 2)) keys.emplace_back(1, c);
        } else {
            keys.emplace_back(name);
        }
    }
    return {std::move(ready), nullptr, std::move(keys)};
}
WaitStep when(std::function<bool(platform::Machine&)> ready,
              std::function<void(platform::Machine&)> act) {
    return {std::move(ready), std::move(act), {}};
}

WaitStep pastLogo() {
    return when([](platform::Machine& m) { return m.video().mode() == 4; }, {"Enter"});
}

LinkStation::LinkStation(std::vector<WaitStep> steps, sign::VirtualLineSettings settings,
                         int directSign) {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, and `pattern` then
    // holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "gm-link-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
    frontEnd_ = std::make_unique<WaitingFrontEnd>(std::move(steps), 600);
    platform::MachineSetup s;
    s.clock = std::make_unique<platform::VirtualClock>();
    s.startDirectory = folder_;
    s.stationStart = stationStart();
    machine_ = std::make_unique<platform::Machine>(std::move(s));
    machine_->setFrontEnd(frontEnd_.get());

    settings.signsFolder = folder_ / "signs";
    platform::Machine* m = machine_.get();
    settings.stationSeconds = [m] { return m->stationSeconds(); };
    network_ = std::make_unique<sign::VirtualSignNetwork>(std::move(settings));
    // 0x2F8 and 0x3E8 are the usual PC bases of COM2 and COM3. With directSign 3, sign 3 is on the
    // first and sign 2 on the second; with 0 the second stays unattached.
    machine_->uart(0x2F8)->attach(sign::makeVirtualLine(*network_, directSign ? directSign : 1));
    if (directSign) machine_->uart(0x3E8)->attach(sign::makeVirtualLine(*network_, 2));
    machine_->setUartObserver(&tap);

    config::ConfigRecord record;
    record.linkKind = directSign ? 'S' : 'T';
    const auto image = config::encodeConfig(record);
    writeFile("MQ900.CFG", std::string(image.begin(), image.end()));
}

LinkStation::~LinkStation() {
    machine_->setUartObserver(nullptr);
    machine_->setFrontEnd(nullptr);
    // The lines attached to the UARTs were made from a reference to the network, so the machine
    // has to go first. Default member destruction would take the network first, as it is declared
    // last.
    machine_.reset();
    network_.reset();
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

void LinkStation::directory(const std::vector<std::string>& entries) {
    writeFile("MQ900.PN", directoryImage(entries));
}

void LinkStation::writeFile(const std::string& relative, std::string_view bytes) {
    const fs::path p = folder_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void LinkStation::resetStation() {
    // Start-up fills the tables without emptying them: a station started before in this process
    // must not lend its records to this one.
    stationState.reset();
}

int LinkStation::run(std::string_view tail, double programSeconds) {
    // The cast holds because the constructor puts nothing but a WaitingFrontEnd in frontEnd_. The
    // limit given here replaces the 600 seconds set there.
    static_cast<WaitingFrontEnd*>(frontEnd_.get())->setLimit(programSeconds);
    resetStation();
    return machine_->run([tail] { frame::runStation(tail); });
}

std::size_t LinkStation::stepsTaken() const {
    return static_cast<const WaitingFrontEnd*>(frontEnd_.get())->taken();
}

}  // namespace gm::test
