/*
 * Builds a throwaway station folder with a simulated machine on it, runs station code there, and
 * lets a test read back the screen, the console output and the files. Both constructors make the
 * folder first, then the front-end that supplies keys, and only then call build(), which hands the
 * machine a raw pointer to that front-end. During a run the machine asks the front-end for keys
 * and adds console bytes to the transcript.
 */
#include "test_support/virtual_station.h"

#include <stdlib.h>

#include <fstream>
#include <stdexcept>

#include "platform/screen_image.h"
#include "test_support/stall_guard_clock.h"
#include "test_support/temp_folder.h"

namespace gm::test {

namespace fs = std::filesystem;

namespace {

std::int64_t stationStart() {
    // timegm reads the fields as UTC, so the start does not shift with the host's time zone.
    // Months count from 0, so 11 is December.
    std::tm tm{};
    tm.tm_year = 2026 - 1900;
    tm.tm_mon = 11;
    tm.tm_mday = 22;
    tm.tm_hour = 9;
    tm.tm_min = 30;
    return static_cast<std::int64_t>(timegm(&tm));
}

class SteppedFrontEnd final : public platform::FrontEnd {
  public:
    explicit SteppedFrontEnd(std::vector<Step> steps) : steps_(std::move(steps)) {}
    void keyWanted(platform::Machine& m) override {
        // Control must not come back from breakProgram(): the index below would then be past the
        // last step.
        if (next_ >= steps_.size()) {
            m.noteScriptEnd();
            m.breakProgram();
        }
        // The index moves on before the step runs, so a step that throws or leads to another key
        // request is not repeated.
        steps_[next_++](m);
    }

  private:
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

}  // namespace

void pressKey(platform::Machine& m, std::string_view keyName) {
    std::optional<platform::KeyStroke> key = platform::keyByName(keyName);
    if (!key) throw std::invalid_argument("no key named " + std::string(keyName));
    m.keyboard().push(*key);
}

VirtualStation::VirtualStation(std::string_view keyScript, platform::MouseKind mouse)
    : folder_(makeTempFolder("gm-station")) {
    dumps_ = folder_ / ".dumps";
    fs::create_directories(dumps_);
    auto parsed = headless::parseKeyScript(keyScript);
    if (auto* e = std::get_if<headless::ScriptError>(&parsed))
        throw std::invalid_argument(e->message);
    frontEnd_ = std::make_unique<headless::HeadlessFrontEnd>(
        std::get<std::vector<headless::ScriptToken>>(parsed), dumps_);
    build(mouse);
}

VirtualStation::VirtualStation(std::vector<Step> steps, platform::MouseKind mouse)
    : folder_(makeTempFolder("gm-station")) {
    dumps_ = folder_ / ".dumps";
    fs::create_directories(dumps_);
    frontEnd_ = std::make_unique<SteppedFrontEnd>(std::move(steps));
    build(mouse);
}

void VirtualStation::build(platform::MouseKind mouse) {
    platform::MachineSetup s;
    s.clock = std::make_unique<StallGuardClock>();
    s.startDirectory = folder_;
    s.drives.others['B'] = folder_ / "B";  // the drive_b default, made by tests that use it
    s.stationStart = stationStart();
    s.mouse = mouse;
    machine_ = std::make_unique<platform::Machine>(std::move(s));
    machine_->setFrontEnd(frontEnd_.get());
    // The callback holds `this`, so the station must stay at one address while the machine lives;
    // copying is deleted.
    machine_->onConsoleOutput = [this](std::uint8_t b) {
        transcript_.push_back(static_cast<char>(b));
    };
}

VirtualStation::~VirtualStation() {
    // The machine goes before the folder it works in, and while the front-end and transcript it
    // points to still exist.
    machine_->setFrontEnd(nullptr);
    machine_.reset();
    removeTempFolder(folder_);
}

int VirtualStation::run(const std::function<void()>& program) {
    return machine_->run(program);
}

bool VirtualStation::runReturns(const std::function<void()>& program) {
    // Stays false when `program` ends by termination, because control then never reaches the
    // assignment.
    bool returned = false;
    run([&] {
        program();
        returned = true;
    });
    return returned;
}

std::string VirtualStation::row(int r) const {
    return platform::screenTextRows(machine_->video()).at(static_cast<std::size_t>(r));
}

std::uint8_t VirtualStation::attribute(int r, int c) const {
    return platform::screenAttributeRows(machine_->video())
        .at(static_cast<std::size_t>(r))
        .at(static_cast<std::size_t>(c));
}

void VirtualStation::writeFile(const std::string& name, std::string_view bytes) const {
    // Opening a file makes no folders, so a name such as "MESSAGE/SALE.MSG" needs its folder made
    // beforehand.
    std::ofstream out(folder_ / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace gm::test
