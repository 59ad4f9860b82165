/*
 * Runs the capture screen as a loop that holds the program until F5 or Esc. The card is checked
 * first, then the display is saved, one image is taken, and keys are answered one at a time. Keys
 * change the shared captureSettings; some ask for a new exposure, while window and level changes
 * just redraw from the image already held. Preview and written frame both come from
 * buildPreviewGrid with the same image and settings, so F5 writes what the last redraw was built
 * from.
 */
#include "camera/camera_capture.h"

#include <memory>

#include "camera/grabber_exchange.h"
#include "camera/window_moves.h"
#include "capture_screen.h"
#include "console/console.h"
#include "console/program_state.h"
#include "data/camera_screen.h"
#include "platform/pc.h"

namespace gm::camera {

namespace {

constexpr std::uint16_t COLOUR_SELECT_PORT = 0x3D9;

// The video mode and the 16 KB of video memory the capture screen took over.
struct SavedScreen {
    std::uint8_t mode = 0;
    // On the heap, which keeps the 16 KB copy off the stack.
    std::unique_ptr<bios::VideoMemoryCopy> memory = std::make_unique<bios::VideoMemoryCopy>();
};

// Must run before the switch to mode 4, since a BIOS mode set clears video memory.
SavedScreen saveScreen() {
    SavedScreen saved;
    saved.mode = bios::videoMode();
    bios::saveVideoMemory(*saved.memory);
    return saved;
}

// The mode goes first: setting it clears video memory and reloads the colour register, which would
// undo the other two steps.
void restoreScreen(const SavedScreen& saved) {
    bios::setVideoMode(saved.mode);
    pc::out(COLOUR_SELECT_PORT, data::CAPTURE_LEAVING_PALETTE);
    bios::restoreVideoMemory(*saved.memory);
}

enum class Step { Stay, Write, Leave };

// What one key does; `recapture` says a new exposure comes before the screen is shown again.
Step answerKey(std::uint16_t key, int height, bool& recapture) {
    CaptureSettings& s = captureSettings;
    bool done = true;
    recapture = false;
    switch (console::charOf(key)) {
        case console::Char::Enter: recapture = true; return Step::Stay;
        case 'X':
        case 'x':
            s.invertDots = !s.invertDots;
            recapture = true;
            return Step::Stay;
        // A refused change gives false for both, so it beeps and takes no new exposure: at soak 0,
        // "," keeps the image as it is.
        case ',': done = recapture = changeSoak(s, -10); break;
        case '.': done = recapture = changeSoak(s, +10); break;
        case '<': done = recapture = changeSoak(s, -100); break;
        case '>': done = recapture = changeSoak(s, +100); break;
        case '=': done = changeLevel(s, +1); break;
        case '-': done = changeLevel(s, -1); break;
        case console::Char::Esc: return Step::Leave;
        // Character 0 marks a key without one, such as an arrow or F5, so the whole key code is
        // compared instead.
        case 0:
            switch (key) {
                case console::Key::Left: done = moveWindowLeft(s); break;
                case console::Key::Right: done = moveWindowRight(s); break;
                case console::Key::Up: done = moveWindowUp(s); break;
                case console::Key::Down: done = moveWindowDown(s, height); break;
                case console::Key::Home: done = moveWindowHome(s); break;
                case console::Key::F5: return Step::Write;
                default: done = false; break;
            }
            break;
        default: done = false; break;
    }
    if (!done) console::beepAndFlush();
    return Step::Stay;
}

}  // namespace

bool cameraCapture(const CaptureFrame& frame) {
    if (!resetCard()) {
        console::beepAndFlush();
        return false;
    }
    const SavedScreen saved = saveScreen();
    bios::setVideoMode(4);
    pc::out(COLOUR_SELECT_PORT, data::CAPTURE_PALETTE);
    // Bytes left from an earlier exposure would otherwise be read as the start of the first image.
    discardWaitingImage();

    CaptureSettings& s = captureSettings;
    // The settings outlast each call. A 7-row graphic allows windowRow up to 25, but a 24-row one
    // only up to 8.
    keepWindowInside(s, frame.height);
    CameraImage image{};
    showPanelLabels();
    captureImage(image, s.soak);
    showCapture(image, s, frame.height);
    for (;;) {
        bool recapture = false;
        Step step = answerKey(console::readKey(), frame.height, recapture);
        if (step == Step::Write) {
            writeGridIntoFrame(buildPreviewGrid(image, s, frame.height), frame);
            dataChanged = kFlagSet;
        }
        if (step != Step::Stay) {
            restoreScreen(saved);
            return step == Step::Write;
        }
        if (recapture) captureImage(image, s.soak);
        showCapture(image, s, frame.height);
    }
}

}  // namespace gm::camera
