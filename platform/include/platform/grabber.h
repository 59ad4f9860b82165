#pragma once
// The video frame-grabber card at ports 318h and 319h, over a camera backend. Without a camera the
// ports read as an absent card does (FFh).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace gm::platform {

class CameraBackend {
  public:
    virtual ~CameraBackend() = default;
    virtual std::uint8_t readPort(std::uint16_t port) = 0;
    virtual void writePort(std::uint16_t port, std::uint8_t value) = 0;
    // What went wrong behind the card during the run (a picture that could not be taken), each
    // once, for the host when the program ends.
    virtual std::vector<std::string> reports() const { return {}; }
};

class Grabber {
  public:
    void attach(std::unique_ptr<CameraBackend> camera) { camera_ = std::move(camera); }
    bool present() const { return camera_ != nullptr; }
    std::uint8_t read(std::uint16_t port) { return camera_ ? camera_->readPort(port) : 0xFF; }
    void write(std::uint16_t port, std::uint8_t value) {
        if (camera_) camera_->writePort(port, value);
    }
    std::vector<std::string> reports() const {
        return camera_ ? camera_->reports() : std::vector<std::string>{};
    }

  private:
    std::unique_ptr<CameraBackend> camera_;
};

}  // namespace gm::platform
