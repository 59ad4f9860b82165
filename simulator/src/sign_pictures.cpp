// Built-in pictures and user graphics into the lines, and the panel's animated picture.

#include <algorithm>
#include <optional>
#include <span>

#include "data/picture_library.h"
#include "glyph_placement.h"
#include "graphics/graphic_header.h"
#include "placement.h"
#include "simulator/editor_mode.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_rendering.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"
#include "simulator/size_modes.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"

namespace gm::simulator {

namespace {

using namespace placement;

constexpr int LAST_BUILT_IN = data::PICTURE_COUNT;
constexpr int LAST_USER_PICTURE =
    store::kFirstUserPicture + static_cast<int>(store::kGraphicEntries) - 1;

// Keys that end an animation before its next frame: Ctrl-C, Esc (by character) and F2.
constexpr std::uint8_t CTRL_C_CHARACTER = 0x03;
constexpr std::uint8_t ESC_CHARACTER = 0x1B;
// F2 carries no character, its low byte being 0, so it is compared as a whole key word.
constexpr std::uint16_t F2_KEY = 0x3C00;

// A view of a picture that does not own its columns: data points into the library, the shared
// userGraphicData or the animation's own copy, and must not outlive them.
struct PictureSource {
    bool userGraphic = false;
    int frames = 1;
    int width = 0;
    int speed = 0;
    int height = 7;
    std::span<const std::uint8_t> data;  // frames x width x bytesPerColumn

    int bytesPerColumn() const { return height == 7 ? 1 : height == 16 ? 2 : 3; }
    // Frames follow one another, column by column. At width 10 and height 16, frame 1, column 2
    // starts at (1 x 10 + 2) x 2 = 24 and takes bytes 24 and 25.
    std::span<const std::uint8_t> column(int frame, int x) const {
        auto bpc = static_cast<std::size_t>(bytesPerColumn());
        auto at = (static_cast<std::size_t>(frame) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  bpc;
        return data.subspan(at, bpc);
    }
};

PictureSource builtInPicture(int number) {
    data::PictureView view = data::pictureView(number);
    return PictureSource{false, view.frames, view.width, view.speed, 7, view.columns};
}

std::size_t userDataSize(const PictureSource& p) {
    return static_cast<std::size_t>(p.frames) * static_cast<std::size_t>(p.width) *
           static_cast<std::size_t>(p.bytesPerColumn());
}

// The graphic of table entry `slot`, or nothing for an empty slot. The header comes from a file,
// so a size it cannot hold draws nothing, and the fields are held to the 3,000 data bytes.
std::optional<PictureSource> userGraphic(int slot) {
    const store::GraphicEntry& e = store::graphicTable.entries[static_cast<std::size_t>(slot)];
    if (!store::graphicDefined(e)) return std::nullopt;
    const graphics::GraphicHeader header = graphics::decodeHeader(
        std::span<const std::uint8_t, graphics::GRAPHIC_HEADER_SIZE>(e.header));
    PictureSource p;
    p.userGraphic = true;
    p.speed = header.speed;
    p.height = header.height;
    p.width = header.length;
    int fields = header.fields;
    // This has to come before the division below: a width of at least 1 keeps frameBytes above
    // zero.
    if ((p.height != 7 && p.height != 16 && p.height != 24) || p.width < 1 ||
        p.width > LINE_COLUMNS || fields < 1)
        return std::nullopt;
    int frameBytes = p.width * p.bytesPerColumn();
    // Frames that would not fit are left out. A graphic 50 wide and 24 high needs 150 bytes a
    // frame, so the data limit allows 20.
    p.frames = std::min({fields, graphics::MAX_GRAPHIC_FIELDS,
                         static_cast<int>(USER_GRAPHIC_DATA_LIMIT) / frameBytes});
    userGraphicData.fill(0);
    std::span<std::uint8_t> into(userGraphicData.data(), userDataSize(p));
    store::ramDisk.readRecord(std::span<const std::uint8_t, 4>(e.firstBlock), into);
    // The view is into the one shared buffer, so the next user graphic loaded overwrites it.
    p.data = into;
    return p;
}

// One picture column at the write column: a 7-high column like a glyph's, a taller one byte for
// byte into the lines it covers, never split or widened.
void placePictureColumn(const PictureSource& p, int frame, int x) {
    auto bytes = p.column(frame, x);
    switch (p.height) {
        case 16: {
            int line = simSign.cursor.line;
            // Marking comes before storing, because the first mark of a line clears it and would
            // wipe out a column already stored there.
            markLineWritten(line);
            store(line, bytes[0]);
            markLineWritten(line + 1);
            store(line + 1, bytes[1]);
            setPairTallCounts();
            break;
        }
        case 24: {
            for (int line = 1; line <= SIGN_LINES; ++line) {
                markLineWritten(line);
                store(line, bytes[static_cast<std::size_t>(line - 1)]);
            }
            std::uint16_t extent = tallExtent();
            simSign.tallCount.fill(extent);
            break;
        }
        default: putColumn(bytes[0]); break;
    }
}

// Places one frame at the write position; false when the line filled up before its end (the
// rest of the frame's columns are skipped).
bool placeFrame(const PictureSource& p, int frame, bool doubled) {
    for (int x = 0; x < p.width; ++x) {
        for (int copy = 0; copy < (doubled ? 2 : 1); ++copy) {
            if (lineFull()) return false;
            placePictureColumn(p, frame, x);
            advance();
        }
    }
    return true;
}

// Only frame 0 travels, and any remembered animation is dropped. Each column is scrolled in first
// and then written to the last column, which the scroll has just emptied; the other order would
// shift the new column at once.
void travelPicture(const PictureSource& p, bool doubled) {
    if (editorMode == EditorMode::REVIEW) waitTimers();
    for (int x = 0; x < p.width; ++x) {
        for (int copy = 0; copy < (doubled ? 2 : 1); ++copy) {
            scrollStep();
            placePictureColumn(p, 0, x);
            refreshStep();
        }
    }
    if (renderer.bank == STANDARD_BANK)
        for (int i = 0; i < (doubled ? 4 : 2); ++i) travelColumn(0);
    saveLines();
    dropAnimation();
}

void rememberAnimation(const PictureSource& p, int number, int line, int startColumn,
                       bool doubled) {
    AnimationRecord& a = renderer.animation;
    a.present = true;
    a.played = false;
    a.userGraphic = p.userGraphic;
    a.picture = number;
    a.frames = p.frames;
    // Frame 0 is already on the line, so play starts at frame 1 and shows one frame fewer: a
    // picture of 4 frames shows 1, 2 and 3.
    a.nextFrame = 1;
    a.framesToShow = p.frames - 1;
    a.line = line;
    a.startColumn = startColumn;
    a.pictureWidth = p.width;
    a.width = doubled ? 2 * p.width : p.width;
    a.speed = p.speed;
    a.height = p.height;
    // For a tall picture drawn from normal size this is the temporary wide mode, since
    // drawPicture() ends that mode only after this record is made.
    a.sizeMode = simSign.sizeMode;
    // Copied because userGraphicData is refilled when another user graphic is drawn before this
    // one plays.
    if (p.userGraphic) std::copy(p.data.begin(), p.data.end(), a.userData.begin());
}

void panelPicture(const PictureSource& p, int number, bool doubled) {
    // Both are read before placeFrame() moves the cursor, as later frames must start where this
    // one did.
    const int line = simSign.cursor.line;
    const int startColumn = simSign.cursor.column;
    if (!placeFrame(p, 0, doubled)) {
        // A built-in picture is cut off like a character inside an open reference: always
        // worth a bell. A user graphic follows the beep flag.
        if (!p.userGraphic || renderer.beep) ringBell();
    } else if (renderer.bank == STANDARD_BANK) {
        // A tall picture that switched to wide mode by itself still gets the single blank of
        // normal size.
        bool twoBlanks = simSign.sizeMode == SizeMode::WIDE && !renderer.tallPicture;
        placeBlankColumns(twoBlanks ? 2 : 1);
    }
    // A picture cut off at the line end is remembered too, and its later frames are cut off in the
    // same way.
    if (p.frames > 1) rememberAnimation(p, number, line, startColumn, doubled);
}

PictureSource animationSource() {
    const AnimationRecord& a = renderer.animation;
    if (!a.userGraphic) return builtInPicture(a.picture);
    PictureSource p{true, a.frames, a.pictureWidth, a.speed, a.height, {}};
    p.data = std::span<const std::uint8_t>(a.userData.data(), userDataSize(p));
    return p;
}

// Draws frame `frame` of the animation where frame 1 went, in its own size mode, within its
// width and one column more (and within the line).
void drawAnimationFrame(int frame) {
    // The cursor and size mode are borrowed for the frame and put back afterwards. Callers must
    // first set all of lineWritten, or the first column would clear the line and the text around
    // the picture with it.
    const AnimationRecord& a = renderer.animation;
    SignCursor saved = simSign.cursor;
    SizeMode savedSize = simSign.sizeMode;
    simSign.cursor.line = a.line;
    simSign.cursor.column = a.startColumn;
    // With width 10 at column 20 of an 80-column line this leaves 11 columns; at column 75 it
    // leaves 5.
    simSign.cursor.remaining = std::clamp(signLength() - a.startColumn, 0, a.width + 1);
    simSign.sizeMode = a.sizeMode;
    placeFrame(animationSource(), frame, a.height == 7 && a.sizeMode == SizeMode::WIDE);
    simSign.sizeMode = savedSize;
    simSign.cursor = saved;
}

bool animationStopKeyWaiting() {
    std::optional<std::uint16_t> key = bios::peekKey();
    if (!key) return false;
    auto character = static_cast<std::uint8_t>(*key & 0xFF);
    return character == CTRL_C_CHARACTER || character == ESC_CHARACTER || *key == F2_KEY;
}

// Only the low four bits count, so the characters 0, 4, 2 give 42. Cleared digits give 0, which
// drawPicture() ignores.
int pictureNumberFromDigits() {
    const auto& d = renderer.pictureDigits;
    return (d[0] & 0x0F) * 100 + (d[1] & 0x0F) * 10 + (d[2] & 0x0F);
}

}  // namespace

void clearPictureDigits() {
    renderer.pictureDigits.fill(0);
}

void drawPicture() {
    if (lineFull()) {
        if (renderer.beep) ringBell();
        return;
    }
    const int number = pictureNumberFromDigits();
    clearPictureDigits();
    if (number < 1 || number > LAST_USER_PICTURE) return;
    std::optional<PictureSource> picture = number <= LAST_BUILT_IN
                                               ? builtInPicture(number)
                                               : userGraphic(number - store::kFirstUserPicture);
    if (!picture) {
        // An empty slot ends an animation that has already played, while one still waiting to play
        // is kept.
        if (renderer.animation.played) dropAnimation();
        return;
    }
    const bool tall = picture->height > 7;
    const bool switchToWide = tall && simSign.sizeMode == SizeMode::NORMAL;
    if (switchToWide) {
        selectWideMode();
        // Tells panelPicture() that the wide mode is temporary, so it must stay set until the
        // picture is placed.
        renderer.tallPicture = true;
    }
    // Tall pictures bring a dot for every row they cover, so only 7-high ones are widened.
    const bool doubled = !tall && simSign.sizeMode == SizeMode::WIDE;
    if (renderer.travel())
        travelPicture(*picture, doubled);
    else
        panelPicture(*picture, number, doubled);
    if (switchToWide) {
        selectWideMode();
        renderer.tallPicture = false;
    }
}

// Unlisted speeds give 0 ticks. The largest result, 36, fits the 8-bit stepTimer.
int animationFrameTicks(int speed) {
    switch (speed) {
        case 1: return 9 * (currentGeometry().lines + 1);  // 18, 27, 36 ticks for 1-3 lines
        case 2: return 3;
        case 3: return 2;
        case 4: return 1;
        default: return 0;
    }
}

void playAnimation() {
    AnimationRecord& a = renderer.animation;
    if (!a.present) return;
    a.played = true;
    // With every line marked as written, drawing a frame overwrites just the picture's columns and
    // leaves the rest of the panel.
    renderer.lineWritten.fill(true);
    const auto ticks = static_cast<std::uint8_t>(animationFrameTicks(a.speed));
    for (int i = 0; i < a.framesToShow; ++i) {
        if (animationStopKeyWaiting()) break;
        // Set ahead of the drawing, because showFrame() waits for the timers before it copies the
        // frame.
        stepTimer = ticks;
        // Wraps to 1, not 0. With 3 frames the first play shows 1 and 2 and leaves nextFrame at 3,
        // so a second play starts at 1 again.
        if (a.nextFrame >= a.frames) a.nextFrame = 1;
        drawAnimationFrame(a.nextFrame++);
        renderAllLines(LineSource::LINE_BUFFERS);
        showFrame();
    }
    simSign.cursor.remaining = signLength();
    stepTimer = ticks;
    // The saved lines then hold the last frame drawn, even when a key ended the play early.
    saveLines();
    renderer.lineWritten.fill(false);
}

// Puts the picture back to frame 0 and shows it, so that the next playAnimation() continues from
// frame 1. Unlike that function, it leaves the saved lines and the cursor alone.
void stepAnimation() {
    AnimationRecord& a = renderer.animation;
    if (!a.present) return;
    renderer.lineWritten.fill(true);
    drawAnimationFrame(0);
    a.nextFrame = 1;
    renderAllLines(LineSource::LINE_BUFFERS);
    showFrame();
    stepTimer = static_cast<std::uint8_t>(animationFrameTicks(a.speed));
    renderer.lineWritten.fill(false);
}

}  // namespace gm::simulator
