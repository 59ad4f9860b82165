#include "sdl/sdl_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/machine.h"
#include "sdl/bell_tone.h"
#include "sdl/display_connection.h"
#include "sdl/sdl_keys.h"
#include "sdl/viewport.h"

namespace gm::sdl {

using platform::Machine;
using platform::Nanos;
using platform::ScreenImage;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int kSampleRate = 22050;
// How often a program that polls for keys without idling still gets the host's input.
constexpr auto kPumpInterval = std::chrono::milliseconds(4);
// The audio device is opened by a bell and closed a while after the last one: an open device keeps
// a thread busy even when silent.
constexpr auto kAudioKeptOpen = std::chrono::seconds(5);
constexpr int kRowBytes = ScreenImage::kWidth * 3;

std::uint8_t buttonBit(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        case SDL_BUTTON_MIDDLE: return 4;
        default: return 0;
    }
}

}  // namespace

std::unique_ptr<SdlFrontEnd> SdlFrontEnd::open(int scale, std::string& error) {
    scale = std::clamp(scale, 1, 8);
    // Signals stay with the program's own quit path; an idle station does not keep the screen
    // awake.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // The window surface in shared memory where the display has it: a few small rectangles a
    // second cost next to nothing, where OpenGL without a graphics card (Mesa's software
    // rasterizer) would spend a fifth of a core redrawing the whole window for a blinking cursor.
    // Displays without such memory (Wayland) use a texture anyway; the environment can override.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Only the display system the environment names is tried (the other one's library complains on
    // standard error when it finds nothing); SDL_VIDEODRIVER still decides where it is set.
    bool x11 = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
    bool wayland = std::getenv("WAYLAND_DISPLAY") && *std::getenv("WAYLAND_DISPLAY");
    if (x11 != wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 ? "x11" : "wayland");
    // With neither named, the display libraries would only complain before our own message: the
    // drivers are tried only when SDL_VIDEODRIVER names one (the offscreen driver of the tests,
    // a console's kmsdrm).
    const char* named = std::getenv("SDL_VIDEODRIVER");
    if (!x11 && !wayland && !(named && *named)) {
        error = "no display can be reached";
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // Without a display SDL falls back to drivers that show nothing; they serve only when asked
    // for by name (SDL_VIDEODRIVER=offscreen, as the tests do).
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted)) {
        error = "no display can be reached";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // A window larger than the desktop helps no one: the scale comes down until it fits. (The
    // drivers that show nothing have no desktop to fit.)
    SDL_Rect usable{};
    bool shown = driver != "offscreen" && driver != "dummy";
    if (shown && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        while (scale > 1 &&
               (ScreenImage::kWidth * scale > usable.w || ScreenImage::kHeight * scale > usable.h))
            --scale;
    }
    SDL_Window* window = SDL_CreateWindow(
        "GLOWMARQUEE", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, ScreenImage::kWidth * scale,
        ScreenImage::kHeight * scale, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (!window) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    std::unique_ptr<SdlFrontEnd> fe(new SdlFrontEnd(window));
    // The window's surface: SDL puts it on the screen the cheapest way the display offers (shared
    // memory, or a texture where there is accelerated OpenGL), and updates only the rectangles
    // given.
    if (!fe->fitSurface()) {
        error = SDL_GetError();
        return nullptr;
    }
    return fe;
}

SdlFrontEnd::SdlFrontEnd(SDL_Window* window)
    : window_(window), displayFd_(displayConnection(window)) {}

SdlFrontEnd::~SdlFrontEnd() {
    close();
}

void SdlFrontEnd::close() {
    closeAudio();
    if (!window_) return;
    if (picture_) SDL_FreeSurface(picture_);
    picture_ = nullptr;
    surface_ = nullptr;
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlFrontEnd::start(Machine&) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
    redraw();
}

void SdlFrontEnd::openAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    if (tone_.empty()) tone_ = bellTone(kSampleRate);
    SDL_PauseAudioDevice(audio_, 0);
}

void SdlFrontEnd::closeAudio() {
    if (!audio_) return;
    SDL_CloseAudioDevice(audio_);
    audio_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlFrontEnd::stop(Machine&, const platform::ExitInfo&) {
    close();
}

// --- Screen ------------------------------------------------------------------------------------

bool SdlFrontEnd::fitSurface() {
    surface_ = SDL_GetWindowSurface(window_);
    if (!surface_) return false;
    if (picture_ && picture_->format->format == surface_->format->format) return true;
    if (picture_) SDL_FreeSurface(picture_);
    picture_ = SDL_CreateRGBSurfaceWithFormat(0, ScreenImage::kWidth, ScreenImage::kHeight, 32,
                                              surface_->format->format);
    if (!picture_) return false;
    SDL_SetSurfaceBlendMode(picture_, SDL_BLENDMODE_NONE);
    SDL_ConvertPixels(ScreenImage::kWidth, ScreenImage::kHeight, SDL_PIXELFORMAT_RGB24,
                      images_[shown_].rgb.data(), kRowBytes, picture_->format->format,
                      picture_->pixels, picture_->pitch);
    return true;
}

void SdlFrontEnd::present(Machine& m) {
    if (!window_) return;
    Nanos t = m.clock().now();
    const platform::Video& v = m.video();
    frontends::BlinkUse use = frontends::blinkingOnScreen(v);
    nextBlink_ = frontends::nextBlinkChange(use, t);
    // The picture depends on the time only through the blink phases in use.
    Picture want{v.generation(), use.cursor && platform::cursorBlinkOn(t),
                 use.characters && platform::characterBlinkOn(t)};
    if (pictures_[shown_] == want) return;
    std::size_t next = 1 - shown_;
    if (!(pictures_[next] == want)) {
        platform::renderScreen(v, t, images_[next]);
        pictures_[next] = want;
    }
    // Only the rows and columns that differ go to the window.
    const auto& was = images_[shown_].rgb;
    const auto& now = images_[next].rgb;
    Box box{ScreenImage::kWidth, ScreenImage::kHeight, 0, 0};
    int right = -1, bottom = -1;
    for (int y = 0; y < ScreenImage::kHeight; ++y) {
        std::size_t row = static_cast<std::size_t>(y) * kRowBytes;
        if (std::memcmp(&was[row], &now[row], kRowBytes) == 0) continue;
        int first = 0, last = ScreenImage::kWidth - 1;
        while (std::memcmp(&was[row + static_cast<std::size_t>(first) * 3],
                           &now[row + static_cast<std::size_t>(first) * 3], 3) == 0)
            ++first;
        while (std::memcmp(&was[row + static_cast<std::size_t>(last) * 3],
                           &now[row + static_cast<std::size_t>(last) * 3], 3) == 0)
            --last;
        box.x = std::min(box.x, first);
        right = std::max(right, last);
        box.y = std::min(box.y, y);
        bottom = y;
    }
    shown_ = next;
    if (bottom < 0) return;
    box.width = right - box.x + 1;
    box.height = bottom - box.y + 1;
    update(box);
}

void SdlFrontEnd::update(const Box& box) {
    if (!picture_) return;
    const std::uint8_t* src = images_[shown_].rgb.data() +
                              static_cast<std::size_t>(box.y) * kRowBytes +
                              static_cast<std::size_t>(box.x) * 3;
    auto* dst = static_cast<std::uint8_t*>(picture_->pixels) + box.y * picture_->pitch +
                box.x * picture_->format->BytesPerPixel;
    SDL_ConvertPixels(box.width, box.height, SDL_PIXELFORMAT_RGB24, src, kRowBytes,
                      picture_->format->format, dst, picture_->pitch);
    if (!surface_) return;
    Viewport vp = letterbox(surface_->w, surface_->h);
    if (vp.width % ScreenImage::kWidth != 0) {
        redraw();  // a fractional scale: pixel edges do not follow the box
        return;
    }
    int s = vp.width / ScreenImage::kWidth;
    SDL_Rect from{box.x, box.y, box.width, box.height};
    SDL_Rect to{vp.x + box.x * s, vp.y + box.y * s, box.width * s, box.height * s};
    SDL_Rect changed = to;
    SDL_BlitScaled(picture_, &from, surface_, &to);
    // A window resized since the surface was taken needs a new surface and all of the picture.
    if (SDL_UpdateWindowSurfaceRects(window_, &changed, 1) != 0) redraw();
}

void SdlFrontEnd::redraw() {
    if (!window_ || !fitSurface()) return;
    Viewport vp = letterbox(surface_->w, surface_->h);
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    SDL_Rect to{vp.x, vp.y, vp.width, vp.height};
    SDL_BlitScaled(picture_, nullptr, surface_, &to);
    SDL_UpdateWindowSurface(window_);
}

void SdlFrontEnd::refreshBlink(Machine& m) {
    if (nextBlink_ && m.clock().now() >= *nextBlink_) present(m);
}

std::optional<WindowPixels> SdlFrontEnd::readWindow() {
    if (!window_ || !surface_) return std::nullopt;
    WindowPixels px;
    px.width = surface_->w;
    px.height = surface_->h;
    px.rgb.resize(static_cast<std::size_t>(px.width) * static_cast<std::size_t>(px.height) * 3);
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    int r = SDL_ConvertPixels(px.width, px.height, surface_->format->format, surface_->pixels,
                              surface_->pitch, SDL_PIXELFORMAT_RGB24, px.rgb.data(), px.width * 3);
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    if (r != 0) return std::nullopt;
    return px;
}

// --- Input -------------------------------------------------------------------------------------

void SdlFrontEnd::keyWanted(Machine& m) {
    if (SteadyClock::now() - lastPump_ >= kPumpInterval) pollInput(m);
}

void SdlFrontEnd::pollInput(Machine& m) {
    lastPump_ = SteadyClock::now();
    SDL_Event e;
    while (window_ && SDL_PollEvent(&e)) handle(m, e);
    refreshBlink(m);
    quietAudio();
}

bool SdlFrontEnd::waitForInput(Machine& m, Nanos timeout, std::span<const int> lines) {
    if (!window_) return FrontEnd::waitForInput(m, timeout, lines);
    // Events already read from the display are taken at once; otherwise the wait is on the
    // display's connection and the links together, so neither costs wake-ups of its own.
    bool readable = true;  // a line may be: the wait did not look
    SDL_PumpEvents();
    if (!SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
        if (displayFd_ >= 0) {
            std::array<int, 8> fds{};
            std::size_t n = std::min(lines.size(), fds.size() - 1);
            std::copy_n(lines.begin(), n, fds.begin());
            fds[n++] = displayFd_;
            readable = platform::waitReadable(std::span<const int>(fds.data(), n), timeout);
        } else {
            // SDL cannot say what it waits on: a slice at a time, the window's events between.
            constexpr Nanos kSlice{10'000'000};
            auto end = SteadyClock::now() + timeout;
            for (;;) {
                auto left = std::chrono::duration_cast<Nanos>(end - SteadyClock::now());
                if (left <= Nanos{0}) {
                    readable = false;
                    break;
                }
                if (platform::waitReadable(lines, std::min(left, kSlice))) break;
                SDL_PumpEvents();
                if (SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) break;
            }
        }
    }
    SDL_Event e;
    while (window_ && SDL_PollEvent(&e)) handle(m, e);
    lastPump_ = SteadyClock::now();
    refreshBlink(m);
    quietAudio();
    return readable;
}

void SdlFrontEnd::handle(Machine& m, const SDL_Event& e) {
    platform::Keyboard& kb = m.keyboard();
    switch (e.type) {
        case SDL_QUIT:
            if (!quitRequested_) {
                quitRequested_ = true;
                Machine::requestBreak();  // the program's own quit path, at its next platform call
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: {
                    SDL_Event quit{};
                    quit.type = SDL_QUIT;
                    handle(m, quit);
                    break;
                }
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESTORED: redraw(); break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // Modifiers released elsewhere never reach us; only the locks stay.
                    kb.setShiftFlags(shiftFlagsFor(SDL_GetModState() & (KMOD_NUM | KMOD_CAPS)));
                    buttons_ = 0;
                    break;
                default: break;
            }
            break;
        case SDL_KEYDOWN: {
            const SDL_Keysym& k = e.key.keysym;
            kb.setShiftFlags(shiftFlagsFor(k.mod));
            swallowText_ = k.mod & (KMOD_CTRL | KMOD_ALT);
            if (k.sym == SDLK_PAUSE && (k.mod & KMOD_CTRL)) {
                Machine::requestBreak();  // Ctrl-Break
                break;
            }
            KeyPress p = translateKeyPress(k.sym, k.mod);
            if (p.kind == KeyPress::Kind::Stroke)
                kb.push(p.stroke);  // a full buffer loses it, as the BIOS does
            break;
        }
        case SDL_KEYUP: kb.setShiftFlags(shiftFlagsFor(e.key.keysym.mod)); break;
        case SDL_TEXTINPUT:
            if (swallowText_) {
                swallowText_ = false;
                break;
            }
            for (const platform::KeyStroke& s :
                 strokesForText(e.text.text, shiftFlagsFor(SDL_GetModState())))
                kb.push(s);
            break;
        case SDL_MOUSEMOTION: reportMouse(m, e.motion.x, e.motion.y); break;
        case SDL_MOUSEBUTTONDOWN:
            buttons_ |= buttonBit(e.button.button);
            reportMouse(m, e.button.x, e.button.y);
            break;
        case SDL_MOUSEBUTTONUP:
            buttons_ &= static_cast<std::uint8_t>(~buttonBit(e.button.button));
            reportMouse(m, e.button.x, e.button.y);
            break;
        default: break;
    }
}

void SdlFrontEnd::reportMouse(Machine& m, int windowX, int windowY) {
    if (!surface_) return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (ww <= 0 || wh <= 0) return;
    // Window coordinates and surface pixels differ on high-density displays.
    double x = static_cast<double>(windowX) * surface_->w / ww;
    double y = static_cast<double>(windowY) * surface_->h / wh;
    DriverPoint p = toDriver(letterbox(surface_->w, surface_->h), x, y);
    m.mouse().report(p.x, p.y, buttons_);
}

// --- Bell --------------------------------------------------------------------------------------

void SdlFrontEnd::bell(Machine&) {
    ++bells_;
    if (!audio_ && !audioFailed_) {
        openAudio();
        audioFailed_ = !audio_;  // no sound here: from now on the bell is only counted
    }
    if (!audio_) return;
    audioCloseAfter_ = SteadyClock::now() + kAudioKeptOpen;
    // Bells that come faster than they sound do not pile up into a long tone.
    if (SDL_GetQueuedAudioSize(audio_) > tone_.size() * sizeof(std::int16_t) / 2) return;
    SDL_QueueAudio(audio_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(std::int16_t)));
}

void SdlFrontEnd::quietAudio() {
    if (audio_ && SteadyClock::now() >= audioCloseAfter_ && SDL_GetQueuedAudioSize(audio_) == 0)
        closeAudio();
}

std::unique_ptr<platform::FrontEnd> makeSdlFrontEnd(int scale, std::string& error) {
    return SdlFrontEnd::open(scale, error);
}

}  // namespace gm::sdl
