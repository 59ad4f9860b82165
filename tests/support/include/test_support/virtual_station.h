#pragma once
// A station for tests: a fresh temporary station folder, a machine on the virtual clock (one that
// throws VirtualTimeStopped rather than hang when time stands still) started at
// 2026-12-22 09:30, drive B: on the folder's "B" (made by the tests that use it), and the
// headless front-end typing a key script. run() runs station code on it until the code returns
// or the program terminates (the script running out ends it through the INT 23h handler, as an
// operator's Ctrl-C would).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "headless/headless_frontend.h"
#include "platform/machine.h"

namespace gm::test {

// One step of a stepped run: called each time the program wants a key and the buffer is empty.
// It may look at the machine, change it, and push keys.
using Step = std::function<void(platform::Machine&)>;

// Pushes the key a key script names ("F7", "Enter", "Ctrl-C"); throws for an unknown name.
void pressKey(platform::Machine& m, std::string_view keyName);

class VirtualStation {
  public:
    explicit VirtualStation(std::string_view keyScript = "",
                            platform::MouseKind mouse = platform::MouseKind::None);
    // A station whose keys come from `steps`, one step each time a key is wanted; when they are
    // used up the program is ended as when a key script runs out.
    explicit VirtualStation(std::vector<Step> steps,
                            platform::MouseKind mouse = platform::MouseKind::None);
    ~VirtualStation();
    VirtualStation(const VirtualStation&) = delete;
    VirtualStation& operator=(const VirtualStation&) = delete;

    // The exit status, or 0 when `program` returned.
    int run(const std::function<void()>& program);
    // Runs `program`; true when it returned rather than ending the program.
    bool runReturns(const std::function<void()>& program);

    platform::Machine& machine() { return *machine_; }
    platform::Video& video() { return machine_->video(); }
    const std::filesystem::path& folder() const { return folder_; }
    const std::filesystem::path& dumps() const { return dumps_; }
    std::size_t bells() const { return machine_->bellTimes().size(); }
    // Every byte of DOS console output so far.
    const std::string& transcript() const { return transcript_; }

    // Text of one screen row as UTF-8 (80 characters in text mode), and one cell's attribute.
    std::string row(int r) const;
    std::uint8_t attribute(int r, int c) const;
    // Writes `bytes` to a file of the station folder.
    void writeFile(const std::string& name, std::string_view bytes) const;

  private:
    std::filesystem::path folder_, dumps_;
    void build(platform::MouseKind mouse);

    std::unique_ptr<platform::FrontEnd> frontEnd_;
    std::unique_ptr<platform::Machine> machine_;
    std::string transcript_;
};

}  // namespace gm::test
