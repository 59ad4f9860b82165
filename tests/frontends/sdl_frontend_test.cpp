// The window front-end under SDL's offscreen video driver (no display needed): what the window
// shows is, pixel for pixel, the headless front-end's PNG of the same video state and time; keys,
// mouse, window close and bell reach the machine.

#include "sdl/sdl_frontend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "headless/headless_frontend.h"
#include "platform/machine.h"
#include "sdl/viewport.h"
#include "test_support/temp_folder.h"

namespace gm::sdl {
namespace {

namespace fs = std::filesystem;
using platform::kFramePeriod;
using platform::Machine;
using platform::Nanos;
using platform::ScreenImage;
using platform::Video;

// Reads an RGB PNG as the headless front-end writes it.
std::optional<std::vector<std::uint8_t>> readPng(const fs::path& file, int& width, int& height) {
    // Returns nothing if the file can't be opened or libpng reports an error; width and height are
    // set once the header has been read.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> rgb;
    // libpng reports errors by jumping back to this point, so it must come before the first read.
    // With null handlers passed above, the default handler makes that jump. The branch then frees
    // the PNG structures and closes the file. rgb is declared before it, so a jump does not skip
    // its destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return std::nullopt;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    // png_error does not return: it jumps to the branch above. The buffer size below counts on
    // three bytes for a pixel.
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_RGB) png_error(png, "not RGB");
    rgb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    for (int y = 0; y < height; ++y)
        png_read_row(png, &rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) * 3],
                     nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return rgb;
}

// Gives the text for a failure message, empty if the pictures are equal. Both hold three bytes for
// each pixel: with width 640, byte 1925 belongs to pixel 641, which is x 1, y 1.
std::string firstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                            int width) {
    if (a.size() != b.size()) return "sizes differ";
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            std::size_t px = i / 3;
            return "first difference at x " + std::to_string(px % static_cast<std::size_t>(width)) +
                   ", y " + std::to_string(px / static_cast<std::size_t>(width));
        }
    return "";
}

// Holds the folder, machine and window of one test. The machine runs on a virtual clock that tests
// move with at(), so blink phases come out the same on each run. The window exists only after
// openWindow, which lets a test choose the scale or change the environment first.
class SdlFrontEndTest : public ::testing::Test {
  protected:
    // The driver variables must be set before SDL starts, since it reads them then. They are
    // overwritten for each test because the bell test leaves another audio driver in the
    // environment.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        dir_ = test::makeTempFolder("gm-sdl");
        platform::MachineSetup s;
        s.clock = std::make_unique<platform::VirtualClock>();
        s.startDirectory = dir_;
        s.stationStart = 1'797'931'800;  // 2026-12-22 09:30
        s.mouse = platform::MouseKind::Driver;
        m_ = std::make_unique<Machine>(std::move(s));
    }
    // The front-end is stopped while the machine still exists, and goes before it, since stop
    // takes the machine and the machine was given a bare pointer to the front-end. The checks on
    // fe_ and dir_ cover a test that ended before they were set.
    void TearDown() override {
        if (fe_) fe_->stop(*m_, platform::ExitInfo{});
        fe_.reset();
        m_.reset();
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    // A second call replaces the window; the assignment destroys the old front-end once the new
    // one is open. The assertion returns before setFrontEnd and start, so a failed open is never
    // handed to the machine.
    void openWindow(int scale) {
        std::string error;
        fe_ = SdlFrontEnd::open(scale, error);
        ASSERT_TRUE(fe_) << error;
        m_->setFrontEnd(fe_.get());
        fe_->start(*m_);
    }
    Video& video() { return m_->video(); }
    // Takes an absolute machine time, not a step.
    void at(Nanos t) { m_->clock().advanceTo(t); }
    WindowPixels window() {
        auto px = fe_->readWindow();
        EXPECT_TRUE(px);
        // A failed read is recorded above, then empty pixels are returned so that the caller does
        // not dereference an empty optional.
        return px ? *px : WindowPixels{};
    }
    // The headless PNG of the machine's screen now.
    std::vector<std::uint8_t> headlessPng(const std::string& name) {
        // Writes the picture into the test's folder and reads it back; a repeated name replaces
        // the earlier file. The clock is not moved, so the PNG shows the same moment as a window
        // read just before.
        EXPECT_TRUE(headless::dumpScreen(*m_, dir_, name));
        int w = 0, h = 0;
        auto rgb = readPng(dir_ / (name + ".png"), w, h);
        EXPECT_TRUE(rgb);
        EXPECT_EQ(w, ScreenImage::kWidth);
        EXPECT_EQ(h, ScreenImage::kHeight);
        return rgb.value_or(std::vector<std::uint8_t>{});
    }
    // SDL_PushEvent copies the event and returns 1 if it was queued; 0 means that a filter dropped
    // it, which must fail here as well.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    // Pushes the key down alone. For a character key SDL would send the text as a second event, so
    // tests add it with pushText.
    void pushKey(SDL_Keycode key, std::uint16_t mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        push(e);
    }
    void pushText(const char* text) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", text);
        push(e);
    }
    // Empties the keyboard queue, so a second call returns only keys that arrived since.
    std::vector<std::uint16_t> keys() {
        std::vector<std::uint16_t> out;
        while (!m_->keyboard().empty()) out.push_back(m_->keyboard().pop().code);
        return out;
    }

    fs::path dir_;
    std::unique_ptr<Machine> m_;
    std::unique_ptr<SdlFrontEnd> fe_;
};

void textScreen(Video& v, std::uint8_t modeControl) {
    v.setMode(3);
    v.writeModeControl(modeControl);
    // Each cell is a character byte followed by an attribute byte. Multiplying by 7, an odd
    // number, takes the attribute through many colour pairs, and i / 80 shifts it from row to row.
    // Cell 300 gets character 44 and attribute 2100 + 3, which wraps to 0x37.
    for (int i = 0; i < 2000; ++i) {
        v.poke(static_cast<std::size_t>(i) * 2, static_cast<std::uint8_t>(i));
        v.poke(static_cast<std::size_t>(i) * 2 + 1, static_cast<std::uint8_t>(i * 7 + i / 80));
    }
    v.setCursorPosition(0, {12, 40});
}

void graphicsScreen(Video& v, std::uint8_t colourSelect) {
    v.setMode(4);
    v.writeColourSelect(colourSelect);
    // The x * y term breaks up the regular pattern, so that a shifted or swapped row shows as a
    // difference. The remainder keeps to the four colours of the mode: at 10, 10 the value is 1 +
    // 2 + 100 = 103, colour 3.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            v.setPixel(x, y, static_cast<std::uint8_t>((x / 7 + y / 5 + x * y) % 4));
    v.setCursorPosition(0, {12, 12});
    for (char c : std::string("MODE 4")) v.teletype(static_cast<std::uint8_t>(c), 2);
}

TEST_F(SdlFrontEndTest, ShowsWhatTheHeadlessPngShows) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*setUp)(Video&);
        std::int64_t frame;  // machine time in frames: blink phases
    };
    const Case cases[] = {
        {"text, bright backgrounds, cursor on", [](Video& v) { textScreen(v, 0x09); }, 0},
        {"text, cursor off phase", [](Video& v) { textScreen(v, 0x09); }, 8},
        {"text, blinking characters shown", [](Video& v) { textScreen(v, 0x29); }, 1},
        {"text, blinking characters hidden", [](Video& v) { textScreen(v, 0x29); }, 17},
        {"text, block cursor",
         [](Video& v) {
             textScreen(v, 0x29);
             v.setCursorShape({0, 7});
         },
         2},
        {"text, page 2 shown",
         [](Video& v) {
             // Page 0 keeps the pattern from textScreen while page 2 gets a P in each cell, so
             // showing the wrong page can't pass.
             textScreen(v, 0x29);
             for (int i = 0; i < 2000; ++i)
                 v.poke(2 * platform::kTextPageSize + static_cast<std::size_t>(i) * 2, 'P');
             v.setDisplayPage(2);
             v.setCursorPosition(2, {3, 3});
         },
         0},
        {"40-column text",
         [](Video& v) {
             v.setMode(1);
             for (int i = 0; i < 1000; ++i) {
                 v.poke(static_cast<std::size_t>(i) * 2, static_cast<std::uint8_t>('A' + i % 26));
                 v.poke(static_cast<std::size_t>(i) * 2 + 1, static_cast<std::uint8_t>(i));
             }
         },
         0},
        {"display disabled", [](Video& v) { textScreen(v, 0x01); }, 0},
        {"mode 4, palette 0 on black", [](Video& v) { graphicsScreen(v, 0x00); }, 0},
        {"mode 4, palette 0 on red", [](Video& v) { graphicsScreen(v, 0x04); }, 0},
        {"mode 4, palette 1 bright on blue", [](Video& v) { graphicsScreen(v, 0x31); }, 0},
    };
    openWindow(1);
    std::int64_t frame = 0;
    for (const Case& c : cases) {
        c.setUp(video());
        frame += 32;  // on, keeping each case's phase
        // Characters blink with a period of 32 frames. The fourth case runs at frame 128 + 17 =
        // 145, which is 17 into the period and so in the hidden half. The extra 1000 moves the
        // time just past the start of the frame. The total grows from case to case, as the clock
        // needs.
        at(Nanos{(frame + c.frame) * kFramePeriod.count() + 1000});
        fe_->present(*m_);
        WindowPixels px = window();
        ASSERT_EQ(px.width, 640) << c.name;
        ASSERT_EQ(px.height, 400) << c.name;
        std::vector<std::uint8_t> png = headlessPng("case");
        // Compared with == inside EXPECT_TRUE, since EXPECT_EQ would try to print the pixel
        // vectors; firstDifference names the place instead.
        EXPECT_TRUE(px.rgb == png) << c.name << ": " << firstDifference(px.rgb, png, 640);
    }
}

TEST_F(SdlFrontEndTest, TheCursorBlinksOnAStillScreen) {
    openWindow(1);
    textScreen(video(), 0x09);
    at(Nanos{1000});
    fe_->present(*m_);
    // The cursor changes phase every 8 frames, so from a time just after 0 the next wake is at
    // frame 8.
    ASSERT_EQ(fe_->deadline(), Nanos{8 * kFramePeriod.count()});
    std::vector<std::uint8_t> on = window().rgb;
    at(*fe_->deadline());
    fe_->pollInput(*m_);  // the front-end redraws at the phase change by itself
    std::vector<std::uint8_t> off = window().rgb;
    EXPECT_NE(on, off);
    EXPECT_TRUE(off == headlessPng("off")) << firstDifference(off, headlessPng("off"), 640);
    // The second deadline turns the cursor on again, and the window must match the first picture
    // exactly.
    at(*fe_->deadline());
    fe_->pollInput(*m_);
    EXPECT_TRUE(window().rgb == on);

    video().setCursorShape({0x20, 7});  // no cursor, nothing blinking: nothing to wake for
    fe_->present(*m_);
    EXPECT_EQ(fe_->deadline(), std::nullopt);
}

TEST_F(SdlFrontEndTest, ScaledAndLetterboxedPixelsStayWhole) {
    openWindow(2);
    graphicsScreen(video(), 0x00);
    fe_->present(*m_);
    std::vector<std::uint8_t> picture = headlessPng("picture");
    // Maps each window pixel back to the picture pixel that must be there. In the 1500 x 900
    // window, 113,54 lies 3,4 inside the viewport; divided by scale 2 that is picture pixel 1,2 at
    // byte (2 * 640 + 1) * 3 = 3843. Outside the viewport black is expected. The lambda captures
    // picture by reference, so replacing picture later changes what it compares with.
    auto expectPicture = [&](const WindowPixels& px, const Viewport& vp, const char* what) {
        int s = vp.width / 640;
        for (int y = 0; y < px.height; ++y)
            for (int x = 0; x < px.width; ++x) {
                const std::uint8_t* got =
                    &px.rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(px.width) +
                             static_cast<std::size_t>(x)) *
                            3];
                bool inside = x >= vp.x && x < vp.x + vp.width && y >= vp.y && y < vp.y + vp.height;
                std::uint8_t want[3] = {0, 0, 0};
                if (inside) {
                    std::size_t i = (static_cast<std::size_t>((y - vp.y) / s) * 640 +
                                     static_cast<std::size_t>((x - vp.x) / s)) *
                                    3;
                    want[0] = picture[i];
                    want[1] = picture[i + 1];
                    want[2] = picture[i + 2];
                }
                // ASSERT leaves the lambda at the first wrong pixel; a shifted picture would
                // otherwise report hundreds of thousands.
                ASSERT_TRUE(got[0] == want[0] && got[1] == want[1] && got[2] == want[2])
                    << what << ": pixel " << x << "," << y << (inside ? " (picture)" : " (bar)");
            }
    };
    WindowPixels px = window();
    ASSERT_EQ(px.width, 1280);
    ASSERT_EQ(px.height, 800);
    expectPicture(px, {0, 0, 1280, 800}, "scale 2");

    SDL_SetWindowSize(fe_->window(), 1500, 900);
    // No present call comes between: pollInput alone has to notice the resize and redraw.
    fe_->pollInput(*m_);
    px = window();
    ASSERT_EQ(px.width, 1500);
    ASSERT_EQ(px.height, 900);
    // The scale is the largest whole number that fits both ways, here 2, and the rest is split
    // into equal bars: (1500 - 1280) / 2 = 110 and (900 - 800) / 2 = 50.
    expectPicture(px, {110, 50, 1280, 800}, "resized");

    // A change after the resize reaches the new window surface too.
    video().setPixel(0, 0, 3);
    fe_->present(*m_);
    picture = headlessPng("changed");
    expectPicture(window(), {110, 50, 1280, 800}, "changed after resizing");

    // 1000 is less than 1280, so the scale falls to 1 and the bars are 180 and 50.
    SDL_SetWindowSize(fe_->window(), 1000, 500);
    fe_->pollInput(*m_);
    expectPicture(window(), {180, 50, 640, 400}, "resized to less than twice");
}

// A key may arrive as a key down and as text, and must yield exactly one code. The list checked
// below also fixes the order, with strokes taken by name and strokes from text mixed as they were
// pushed.
TEST_F(SdlFrontEndTest, KeysReachTheKeyboardOnce) {
    openWindow(1);
    pushKey(SDLK_F8, KMOD_LCTRL);
    pushKey(SDLK_F12, 0);
    pushKey(SDLK_a, 0);  // typed: the character comes as text
    pushText("a");
    pushKey(SDLK_a, KMOD_LSHIFT);
    pushText("A");
    pushKey(SDLK_x, KMOD_LALT);  // taken by name: its text is not typed again
    pushText("x");
    pushText("\xC3\xA9");
    pushKey(SDLK_c, KMOD_LCTRL);
    pushKey(SDLK_LSHIFT, KMOD_LSHIFT);  // a modifier alone: no key
    fe_->pollInput(*m_);
    // The live modifiers, as the last key event left them.
    EXPECT_EQ(m_->keyboard().shiftFlags(), platform::ShiftBits::kLeftShift);
    EXPECT_EQ(keys(),
              (std::vector<std::uint16_t>{0x6500, 0x8600, 0x1E61, 0x1E41, 0x2D00, 0x0082, 0x2E03}));
    // The live flags follow the mod field of a release as well; 0 there must clear the Shift left
    // by the last key down.
    SDL_Event up{};
    up.type = SDL_KEYUP;
    up.key.keysym.sym = SDLK_LSHIFT;
    up.key.keysym.mod = 0;
    push(up);
    fe_->pollInput(*m_);
    EXPECT_EQ(m_->keyboard().shiftFlags(), 0);
}

// At scale 1 the window has 400 lines for the driver's 200, so y is halved and rounded down: 201
// becomes 100 and 399 becomes 199. x is unchanged.
TEST_F(SdlFrontEndTest, MouseInDriverCoordinates) {
    openWindow(1);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 320;
    move.motion.y = 201;
    push(move);
    fe_->pollInput(*m_);
    EXPECT_EQ(m_->mouse().x(), 320);
    EXPECT_EQ(m_->mouse().y(), 100);
    EXPECT_EQ(m_->mouse().buttons(), 0);

    SDL_Event press{};
    // No motion event precedes the press, so the mouse position must come from the button event
    // itself.
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 639;
    press.button.y = 399;
    push(press);
    fe_->pollInput(*m_);
    EXPECT_EQ(m_->mouse().x(), 639);
    EXPECT_EQ(m_->mouse().y(), 199);
    EXPECT_EQ(m_->mouse().buttons(), 2);
    press.type = SDL_MOUSEBUTTONUP;
    push(press);
    fe_->pollInput(*m_);
    EXPECT_EQ(m_->mouse().buttons(), 0);
}

int gBreaks = 0;

TEST_F(SdlFrontEndTest, ClosingTheWindowTakesTheQuitPath) {
    openWindow(1);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(fe_->window());
    push(close);
    gBreaks = 0;
    // The handler ends the program through terminate. The loop passed to run has no exit of its
    // own, so status 9 can only come from here, reached while waitKey handles the close event.
    m_->setBreakHandler([] {
        ++gBreaks;
        Machine::current().terminate(9);
    });
    int status = m_->run([&] {
        for (;;) m_->waitKey();
    });
    EXPECT_EQ(status, 9);
    EXPECT_EQ(gBreaks, 1);
}

TEST_F(SdlFrontEndTest, BellSoundsWhereAudioIsAndIsCountedWhereNot) {
    openWindow(1);
    m_->ringBell();
    EXPECT_TRUE(fe_->audible());
    EXPECT_EQ(fe_->bellsRung(), 1);
    // The first front-end is stopped before the audio driver is changed, so that the second one
    // starts its audio with the new setting.
    fe_->stop(*m_, platform::ExitInfo{});

    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    openWindow(1);
    m_->ringBell();
    m_->ringBell();
    EXPECT_FALSE(fe_->audible());
    EXPECT_EQ(fe_->bellsRung(), 2);
    // Each front-end counts its own bells, 1 and then 2, while the machine keeps the times of all
    // three.
    EXPECT_EQ(m_->bellTimes().size(), 3u);
}

}  // namespace
}  // namespace gm::sdl
