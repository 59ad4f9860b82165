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

namespace gm::simulator {

namespace {

using namespace placement;

constexpr int LAST_BUILT_IN = data::PICTURE_COUNT;
// The graphic entries 0-99 carry the numbers 101-200, so this is 101 + 100 - 1.
constexpr int LAST_USER_PICTURE =
    store::kFirstUserPicture + static_cast<int>(store::kGraphicEntries) - 1;

// Keys that end an animation before its next frame: Ctrl-C, Esc (by character) and F2.
constexpr std::uint8_t CTRL_C_CHARACTER = 0x03;
constexpr std::uint8_t ESC_CHARACTER = 0x1B;
constexpr std::uint16_t F2_KEY = 0x3C00;

// A view of a picture's frames that does not own its bytes. For a user graphic they lie in
// r.userGraphicData or in the animation record, so a view into the former holds only until
// userGraphic loads the next graphic.
struct PictureSource {
    bool userGraphic = false;
    int frames = 1;
    int width = 0;
    int speed = 0;
    int height = 7;
    std::span<const std::uint8_t> data;  // frames x width x bytesPerColumn

    int bytesPerColumn() const { return height == 7 ? 1 : height == 16 ? 2 : 3; }
    // Frames follow one another, each stored column by column. For width 20 and height 16, column
    // 3 of frame 1 starts at (1 * 20 + 3) * 2 = 46 and takes bytes 46 and 47.
    std::span<const std::uint8_t> column(int frame, int x) const {
        auto bpc = static_cast<std::size_t>(bytesPerColumn());
        auto at = (static_cast<std::size_t>(frame) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)) *
                  bpc;
        return data.subspan(at, bpc);
    }
};

PictureSource builtInPicture(const SignRenderer& r, int number) {
    data::PictureView view = r.characters.picture(number);
    return PictureSource{false, view.frames, view.width, view.speed, 7, view.columns};
}

std::size_t userDataSize(const PictureSource& p) {
    return static_cast<std::size_t>(p.frames) * static_cast<std::size_t>(p.width) *
           static_cast<std::size_t>(p.bytesPerColumn());
}

// The graphic of table entry `slot`, or nothing for an empty slot. The header comes from a file,
// so a size it cannot hold draws nothing, and the fields are held to the 3,000 data bytes.
std::optional<PictureSource> userGraphic(SignRenderer& r, int slot) {
    const std::optional<graphics::GraphicHeader> found = r.host.userGraphicHeader(slot);
    if (!found) return std::nullopt;
    const graphics::GraphicHeader& header = *found;
    PictureSource p;
    p.userGraphic = true;
    p.speed = header.speed;
    p.height = header.height;
    p.width = header.length;
    int fields = header.fields;
    if ((p.height != 7 && p.height != 16 && p.height != 24) || p.width < 1 ||
        p.width > LINE_COLUMNS || fields < 1)
        return std::nullopt;
    int frameBytes = p.width * p.bytesPerColumn();
    // The checks above keep frameBytes above zero for this division. A graphic 100 columns wide
    // and 24 high takes 300 bytes a frame, so 3,000 bytes hold at most 10 frames, whatever the
    // header claims.
    p.frames = std::min({fields, graphics::MAX_GRAPHIC_FIELDS,
                         static_cast<int>(USER_GRAPHIC_DATA_LIMIT) / frameBytes});
    // Zeroed first, so bytes that the read leaves untouched show as dark columns and not as the
    // previous graphic.
    r.userGraphicData.fill(0);
    std::span<std::uint8_t> into(r.userGraphicData.data(), userDataSize(p));
    r.host.readUserGraphic(slot, into);
    p.data = into;
    return p;
}

// One picture column at the write column: a 7-high column like a glyph's, a taller one byte for
// byte into the lines it covers, never split or widened.
void placePictureColumn(SignRenderer& r, const PictureSource& p, int frame, int x) {
    auto bytes = p.column(frame, x);
    switch (p.height) {
        case 16: {
            int line = r.sign.cursor.line;
            markLineWritten(r, line);
            store(r, line, bytes[0]);
            markLineWritten(r, line + 1);
            store(r, line + 1, bytes[1]);
            setPairTallCounts(r);
            break;
        }
        case 24: {
            for (int line = 1; line <= SIGN_LINES; ++line) {
                markLineWritten(r, line);
                store(r, line, bytes[static_cast<std::size_t>(line - 1)]);
            }
            // All three lines get the same count, so while it is non-zero scrollStep moves them as
            // one, whichever line the cursor is on.
            std::uint16_t extent = tallExtent(r);
            r.sign.tallCount.fill(extent);
            break;
        }
        default: putColumn(r, bytes[0]); break;
    }
}

// Places one frame at the write position; false when the line filled up before its end (the
// rest of the frame's columns are skipped).
bool placeFrame(SignRenderer& r, const PictureSource& p, int frame, bool doubled) {
    for (int x = 0; x < p.width; ++x) {
        for (int copy = 0; copy < (doubled ? 2 : 1); ++copy) {
            // Tested before each copy, so a doubled column can be cut between its halves. There is
            // no test after the last copy, so a frame that exactly fills the line still counts as
            // placed.
            if (lineFull(r)) return false;
            placePictureColumn(r, p, frame, x);
            advance(r);
        }
    }
    return true;
}

// Each column shifts the lines, is written into the gap and is then shown by refreshStep. There is
// no advance here, since the content moves and not the write column. Only frame 0 travels, and the
// animation record is dropped at the end so that nothing is played afterwards.
void travelPicture(SignRenderer& r, const PictureSource& p, bool doubled) {
    if (r.pacing.mode == EditorMode::REVIEW) waitTimers(r);
    for (int x = 0; x < p.width; ++x) {
        for (int copy = 0; copy < (doubled ? 2 : 1); ++copy) {
            scrollStep(r);
            placePictureColumn(r, p, 0, x);
            refreshStep(r);
        }
    }
    if (r.state.bank == STANDARD_BANK)
        for (int i = 0; i < (doubled ? 4 : 2); ++i) travelColumn(r, 0);
    saveLines(r);
    dropAnimation(r);
}

// Frame 0 is already on the line, so playing starts at frame 1 and shows one frame fewer than the
// picture has: frames 1 and 2 of a three-frame picture.
void rememberAnimation(SignRenderer& r, const PictureSource& p, int number, int line,
                       int startColumn, bool doubled) {
    AnimationRecord& a = r.state.animation;
    a.present = true;
    a.played = false;
    a.userGraphic = p.userGraphic;
    a.picture = number;
    a.frames = p.frames;
    a.nextFrame = 1;
    a.framesToShow = p.frames - 1;
    a.line = line;
    a.startColumn = startColumn;
    a.pictureWidth = p.width;
    a.width = doubled ? 2 * p.width : p.width;
    a.speed = p.speed;
    a.height = p.height;
    a.sizeMode = r.sign.sizeMode;
    // Copied because the next user graphic overwrites r.userGraphicData, while the animation may
    // still have to play.
    if (p.userGraphic) std::copy(p.data.begin(), p.data.end(), a.userData.begin());
}

void panelPicture(SignRenderer& r, const PictureSource& p, int number, bool doubled) {
    // Taken before placeFrame advances the cursor, because later frames must be drawn over the
    // first one.
    const int line = r.sign.cursor.line;
    const int startColumn = r.sign.cursor.column;
    if (!placeFrame(r, p, 0, doubled)) {
        // A built-in picture is cut off like a character inside an open reference: always
        // worth a bell. A user graphic follows the beep flag.
        if (!p.userGraphic || r.state.beep) ringBell(r);
    } else if (r.state.bank == STANDARD_BANK) {
        // Wide mode gets two blank columns, but not when drawPicture switched to it just for a
        // tall picture.
        bool twoBlanks = r.sign.sizeMode == SizeMode::WIDE && !r.state.tallPicture;
        placeBlankColumns(r, twoBlanks ? 2 : 1);
    }
    // A picture cut off at the line end is remembered as well; its later frames are cut at the
    // same place. A single-frame picture leaves any earlier record as it is.
    if (p.frames > 1) rememberAnimation(r, p, number, line, startColumn, doubled);
}

PictureSource animationSource(SignRenderer& r) {
    const AnimationRecord& a = r.state.animation;
    if (!a.userGraphic) return builtInPicture(r, a.picture);
    PictureSource p{true, a.frames, a.pictureWidth, a.speed, a.height, {}};
    p.data = std::span<const std::uint8_t>(a.userData.data(), userDataSize(p));
    return p;
}

// Draws frame `frame` of the animation where frame 1 went, in its own size mode, within its
// width and one column more (and within the line).
void drawAnimationFrame(SignRenderer& r, int frame) {
    const AnimationRecord& a = r.state.animation;
    SignCursor saved = r.sign.cursor;
    SizeMode savedSize = r.sign.sizeMode;
    r.sign.cursor.line = a.line;
    r.sign.cursor.column = a.startColumn;
    // On a sign of 120 columns, a picture 20 wide that starts at column 110 gets 10 columns; one
    // that starts at column 10 gets 21.
    r.sign.cursor.remaining = std::clamp(signLength(r) - a.startColumn, 0, a.width + 1);
    r.sign.sizeMode = a.sizeMode;
    // The result is ignored, so a frame that does not fit rings no bell here.
    placeFrame(r, animationSource(r), frame, a.height == 7 && a.sizeMode == SizeMode::WIDE);
    r.sign.sizeMode = savedSize;
    r.sign.cursor = saved;
}

bool animationStopKeyWaiting(SignRenderer& r) {
    std::optional<std::uint16_t> key = r.host.peekKey();
    if (!key) return false;
    auto character = static_cast<std::uint8_t>(*key & 0xFF);
    // The character is the low byte of the key word. F2 has character 0 like other extended keys,
    // so it is recognised by the whole word.
    return character == CTRL_C_CHARACTER || character == ESC_CHARACTER || *key == F2_KEY;
}

// The low four bits turn an ASCII digit into its value, so '0', '4', '2' gives 42. Cleared digits
// give 0, which drawPicture ignores.
int pictureNumberFromDigits(SignRenderer& r) {
    const auto& d = r.state.pictureDigits;
    return (d[0] & 0x0F) * 100 + (d[1] & 0x0F) * 10 + (d[2] & 0x0F);
}

}  // namespace

void clearPictureDigits(SignRenderer& r) {
    r.state.pictureDigits.fill(0);
}

void drawPicture(SignRenderer& r) {
    if (lineFull(r)) {
        if (r.state.beep) ringBell(r);
        return;
    }
    const int number = pictureNumberFromDigits(r);
    clearPictureDigits(r);
    if (number < 1 || number > LAST_USER_PICTURE) return;
    std::optional<PictureSource> picture = number <= LAST_BUILT_IN
                                               ? builtInPicture(r, number)
                                               : userGraphic(r, number - store::kFirstUserPicture);
    // An empty or unusable slot draws nothing. It drops an animation that has already played, but
    // one still waiting to be played is kept.
    if (!picture) {
        if (r.state.animation.played) dropAnimation(r);
        return;
    }
    const bool tall = picture->height > 7;
    const bool switchToWide = tall && r.sign.sizeMode == SizeMode::NORMAL;
    // A tall picture in normal size borrows wide mode, which also moves the cursor to the upper
    // line of a pair. This must come before the drawing, which reads the cursor line.
    if (switchToWide) {
        selectWideMode(r);
        r.state.tallPicture = true;
    }
    const bool doubled = !tall && r.sign.sizeMode == SizeMode::WIDE;
    if (r.state.travel())
        travelPicture(r, *picture, doubled);
    else
        panelPicture(r, *picture, number, doubled);
    // selectWideMode is a toggle: this second call finds wide mode on, goes back to normal size
    // and returns the cursor to the line it came from.
    if (switchToWide) {
        selectWideMode(r);
        r.state.tallPicture = false;
    }
}

int animationFrameTicks(SignRenderer& r, int speed) {
    switch (speed) {
        case 1: return 9 * (r.geometry().lines + 1);  // 18, 27, 36 ticks for 1-3 lines
        case 2: return 3;
        case 3: return 2;
        case 4: return 1;
        default: return 0;
    }
}

// Shows the remaining frames in turn. The step timer starts before a frame is drawn and showFrame
// waits for it to run out, so drawing time counts as part of the interval. A stop key ends the
// loop between frames.
void playAnimation(SignRenderer& r) {
    AnimationRecord& a = r.state.animation;
    if (!a.present) return;
    a.played = true;
    r.state.lineWritten.fill(true);
    const auto ticks = static_cast<std::uint8_t>(animationFrameTicks(r, a.speed));
    for (int i = 0; i < a.framesToShow; ++i) {
        if (animationStopKeyWaiting(r)) break;
        r.pacing.stepTimer = ticks;
        // Wraps to 1, not 0: after frames 1 and 2 of three, nextFrame is 3 and the next playing
        // starts at frame 1 again.
        if (a.nextFrame >= a.frames) a.nextFrame = 1;
        drawAnimationFrame(r, a.nextFrame++);
        renderAllLines(r, LineSource::LINE_BUFFERS);
        showFrame(r);
    }
    // The full length marks the line as unused, so the next moveToLine starts it at column 0.
    r.sign.cursor.remaining = signLength(r);
    // Started once more so that the last frame also stays for its time before the next showFrame.
    r.pacing.stepTimer = ticks;
    saveLines(r);
    r.state.lineWritten.fill(false);
}

// Puts frame 0 back on the sign and rewinds, so that playAnimation continues with frame 1. The
// timer starts after the frame is shown, which gives that frame its full time.
void stepAnimation(SignRenderer& r) {
    AnimationRecord& a = r.state.animation;
    if (!a.present) return;
    r.state.lineWritten.fill(true);
    drawAnimationFrame(r, 0);
    a.nextFrame = 1;
    renderAllLines(r, LineSource::LINE_BUFFERS);
    showFrame(r);
    r.pacing.stepTimer = static_cast<std::uint8_t>(animationFrameTicks(r, a.speed));
    r.state.lineWritten.fill(false);
}

}  // namespace gm::simulator
