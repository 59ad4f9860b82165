#pragma once
// The window front-end: the virtual PC's screen in a window of 640x400 times a whole scale
// (resizable, letterboxed), its keyboard, the INT 33h mouse and the bell, through SDL2.
//
// The picture is platform::renderScreen's, so the window shows exactly what the headless PNG shows
// for the same video state and machine time.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/blink_phase.h"
#include "platform/frontend.h"
#include "platform/screen_image.h"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace gm::sdl {

// Pixels of the renderer's whole output, RGB, row after row.
struct WindowPixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgb;
};

class SdlFrontEnd final : public platform::FrontEnd {
  public:
    // Opens the window (hidden until start); nullptr with `error` set when SDL has no display or
    // cannot make a window. `scale` is 1-8.
    static std::unique_ptr<SdlFrontEnd> open(int scale, std::string& error);
    ~SdlFrontEnd() override;
    SdlFrontEnd(const SdlFrontEnd&) = delete;
    SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

    void start(platform::Machine& m) override;
    void keyWanted(platform::Machine& m) override;
    void present(platform::Machine& m) override;
    void pollInput(platform::Machine& m) override;
    bool waitForInput(platform::Machine& m, platform::Nanos timeout,
                      std::span<const int> lines) override;
    std::optional<platform::Nanos> deadline() const override { return nextBlink_; }
    void bell(platform::Machine& m) override;
    void stop(platform::Machine& m, const platform::ExitInfo& info) override;

    // The window, for what the front-end leaves to its host (tests resize it).
    SDL_Window* window() const { return window_; }
    // What the window shows now (tests, screenshots).
    std::optional<WindowPixels> readWindow();
    // True while an audio device is open for the bell (opened by a bell, closed a few seconds
    // after the last); where none can be opened the bell is only counted.
    bool audible() const { return audio_ != 0; }
    int bellsRung() const { return bells_; }

  private:
    // A rectangle of the 640x400 picture.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    explicit SdlFrontEnd(SDL_Window* window);
    void handle(platform::Machine& m, const SDL_Event& e);
    void reportMouse(platform::Machine& m, int windowX, int windowY);
    void refreshBlink(platform::Machine& m);
    // Copies the part `box` of the shown picture (picture pixels) to the window.
    void update(const Box& box);
    // Draws the whole window again (shown, exposed, resized).
    void redraw();
    bool fitSurface();
    void openAudio();
    void closeAudio();
    void quietAudio();
    void close();

    // What a picture holds: the video state's generation and the blink phases it was drawn in.
    struct Picture {
        std::uint64_t generation = ~0ULL;
        bool cursorOn = false, charactersOn = false;
        bool operator==(const Picture&) const = default;
    };

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // the window's, valid until it is resized
    SDL_Surface* picture_ = nullptr;  // the shown picture, 640x400 in the window surface's format
    // A blinking cursor on a still screen alternates between two pictures made once.
    std::array<platform::ScreenImage, 2> images_;
    std::array<Picture, 2> pictures_{};
    std::size_t shown_ = 0;  // the image in picture_
    std::optional<platform::Nanos> nextBlink_;
    std::uint8_t buttons_ = 0;
    bool swallowText_ = false;  // the text input of a key already taken with Ctrl or Alt
    bool quitRequested_ = false;
    std::chrono::steady_clock::time_point lastPump_{};
    // The display connection's descriptor (X11), to wait on with the links; -1 where SDL keeps it
    // to itself (the window is then asked for its events in short slices).
    int displayFd_ = -1;

    std::uint32_t audio_ = 0;  // SDL audio device, 0 for none
    std::vector<std::int16_t> tone_;
    bool audioFailed_ = false;
    std::chrono::steady_clock::time_point audioCloseAfter_{};
    int bells_ = 0;
};

// The window front-end for the program; nullptr with `error` set when no window can be opened.
std::unique_ptr<platform::FrontEnd> makeSdlFrontEnd(int scale, std::string& error);

}  // namespace gm::sdl
