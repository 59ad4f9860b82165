#pragma once
// The video frame-grabber card at ports 318h and 319h, over a camera backend. Without a camera the
// ports read as an absent card does (FFh).

#include <cstdint>
#include <memory>

namespace gm::platform {

class CameraBackend {
public:
    virtual ~CameraBackend() = default;
    virtual std::uint8_t readPort(std::uint16_t port) = 0;
    virtual void writePort(std::uint16_t port, std::uint8_t value) = 0;
};

class Grabber {
public:
    void attach(std::unique_ptr<CameraBackend> camera) { camera_ = std::move(camera); }
    bool present() const { return camera_ != nullptr; }
    std::uint8_t read(std::uint16_t port) { return camera_ ? camera_->readPort(port) : 0xFF; }
    void write(std::uint16_t port, std::uint8_t value) {
        if (camera_) camera_->writePort(port, value);
    }

private:
    std::unique_ptr<CameraBackend> camera_;
};

}  // namespace gm::platform
