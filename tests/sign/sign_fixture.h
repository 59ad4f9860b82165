#pragma once
// A virtual sign on a direct cable, its memory in a fresh folder, its clock on a fixed station
// time.

#include <memory>

#include "../platform/temp_folder.h"
#include "frame_builder.h"
#include "line_harness.h"

namespace gm::sign::test {

inline constexpr const char* kAck = "\x06";
inline constexpr const char* kNak = "\x15";

// 2026-12-24 10:30:00 as naive station seconds.
inline constexpr std::int64_t kStationNow = 1'798'108'200;

class SignOnCable {
  public:
    explicit SignOnCable(VirtualLineSettings settings = {}, const TempFolder* shared = nullptr) {
        settings.signsFolder = (shared ? *shared : folder_).path();
        settings.stationSeconds = [] { return kStationNow; };
        network_ = std::make_unique<VirtualSignNetwork>(settings);
        wire_ = std::make_unique<Wire>(*network_, 1, 9600);
        wire_->send("\x16");
        wire_->wait(kSecond);
        wire_->take();
    }
    Wire& wire() { return *wire_; }
    const TempFolder& folder() const { return folder_; }

    // Sends `bytes` and gives back what arrives in the next two seconds.
    std::string exchange(const std::string& bytes) {
        wire_->send(bytes);
        wire_->wait(2 * kSecond);
        return wire_->take();
    }
    // Sends a whole frame as the station does (STX before the first block, EOT alone at the end)
    // and gives back the answers, one per block, then the final one.
    std::vector<std::string> load(const std::string& payload) {
        std::vector<std::string> answers;
        bool first = true;
        for (const std::string& b : frameBlocks(payload)) {
            answers.push_back(exchange(first ? "\x02" + b : b));
            first = false;
        }
        answers.push_back(exchange("\x04"));
        return answers;
    }
    std::string finalAnswer(const std::string& payload) { return load(payload).back(); }

  private:
    TempFolder folder_;
    std::unique_ptr<VirtualSignNetwork> network_;
    std::unique_ptr<Wire> wire_;
};

}  // namespace gm::sign::test
