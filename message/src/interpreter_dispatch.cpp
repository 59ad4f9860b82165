// Which steps run for which byte.

#include "data/message_codes.h"
#include "interpreter_steps.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_geometry.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_rendering.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"
#include "simulator/size_modes.h"

namespace gm::message {

namespace steps {

using namespace simulator;

// A remaining count equal to the whole line length means nothing has been placed on the line yet.
// An animation that has already played is dropped at that point; one that has not played is kept.
void newPanelCheck(Interpreter& in) {
    if (in.renderer.sign.cursor.remaining == in.renderer.geometry().length &&
        in.renderer.state.animation.played)
        dropAnimation(in.renderer);
}

// The slots hold the raw bytes, not digit values, so a typed 0 arrives as 30h and still counts. A
// reference to picture 000 is therefore pending too.
bool pictureNumberPending(Interpreter& in) {
    for (std::uint8_t slot : in.renderer.state.pictureDigits)
        if (slot != 0) return true;
    return false;
}

void drawPendingPicture(Interpreter& in) {
    // A picture is content like a character: the panel it goes into is open until its end.
    if (pictureNumberPending(in)) in.state.panelClosed = kFlagClear;
    // Runs even with no digits waiting, which can happen after a separator byte. flushPicture
    // returns before reaching this in that case.
    drawPicture(in.renderer);
}

// Ends a picture number when something other than a digit follows it. With no number waiting it
// leaves the animation and the panel flag alone, so callers may run it before any code or space.
void flushPicture(Interpreter& in) {
    if (!pictureNumberPending(in)) return;
    newPanelCheck(in);
    drawPendingPicture(in);
}

// The new-panel check is skipped in travel mode because the write position does not move there: a
// line that still looks full says nothing about a new panel beginning.
void placeCharacter(Interpreter& in, std::uint8_t code) {
    if (!in.renderer.state.travel()) newPanelCheck(in);
    putSignCharacter(in.renderer, code);
    in.state.panelClosed = kFlagClear;
}

bool animationPending(Interpreter& in) {
    return in.renderer.state.animation.present && in.renderer.state.animation.framesToShow > 0;
}

}  // namespace steps

namespace {

using namespace simulator;
using namespace steps;

constexpr std::uint8_t SPACE = 0x20;
constexpr std::uint8_t CHARACTER_18H = 0x18;  // shown for the editor's panel-end mark
constexpr std::uint8_t BOLD_DIGIT_CHARACTER_0 = 0x10;
constexpr std::uint8_t NUMBER_SIGN_CHARACTER = 0x03;
constexpr std::uint8_t N_TILDE_CHARACTER = 0x01;
constexpr std::uint8_t BOLD_N_TILDE_CHARACTER = 0x02;
// Never stored: skipped without even the tail.
constexpr std::uint8_t UNUSED_94H = 0x94;
constexpr std::uint8_t CURSOR_MARK_99H = 0x99;
constexpr std::uint8_t PANEL_END_MARK_98H = 0x98;

// Keeps the last three bytes, the newest in the last slot. Typing 1, 2, 3, 4 leaves 2, 3, 4, and a
// single 7 after a clear leaves two empty slots before it.
void shiftIntoDigits(Interpreter& in, std::uint8_t byte) {
    auto& d = in.renderer.state.pictureDigits;
    d[0] = d[1];
    d[1] = d[2];
    d[2] = byte;
}

void travelCode(Interpreter& in, std::uint8_t code) {
    // An open panel is finished and saved only when coming from panel mode. A change from one
    // travel speed to another, or a panel already closed, has no line to finish.
    if (!in.renderer.state.travel() && in.state.panelClosed == kFlagClear) {
        finishLine(in.renderer);
        if (in.renderer.pacing.mode == EditorMode::REVIEW)
            renderAllLines(in.renderer, LineSource::LINE_BUFFERS);
        saveLines(in.renderer);
    }
    // Speeds count from 1, as 0 stands for panel mode: code 81h gives speed 1 and takes the first
    // entry of the delay table, hence the subtraction of 1 below.
    int speed = code - data::END_OF_MESSAGE;
    in.renderer.state.travelSpeed = speed;
    in.renderer.sign.stepDelayRetraces = STEP_DELAY_TABLE[static_cast<std::size_t>(speed - 1)];
    dropAnimation(in.renderer);
    in.renderer.state.sizeSwitch = false;
}

void eraseAll(Interpreter& in) {
    // The cleared buffers are rendered and shown at once, so the blank sign is visible before the
    // next byte is read.
    clearAllLines(in.renderer);
    renderAllLines(in.renderer, LineSource::LINE_BUFFERS);
    showFrame(in.renderer);
    in.renderer.sign.tallCount.fill(0);
    in.renderer.sign.leaveCount.fill(0);
    // What follows starts the line again: were the erased text still counted, a panel after it
    // would centre as if it were there. Travel never moves the write position.
    if (!in.renderer.state.travel()) rewindLine(in.renderer);
    in.renderer.state.writtenLines = 0;
    dropAnimation(in.renderer);
    // The panel counts as open although its text is gone, so a travel code coming next still
    // finishes the line, and runEffect still sees content as pending.
    in.state.panelClosed = kFlagClear;
}

void panelModeCode(Interpreter& in) {
    // In panel mode already, the code changes nothing, so a repeated one cannot restart a line
    // that is partly written.
    if (!in.renderer.state.travel()) return;
    // A full line again, from its start: travel mode never moved the write position on, and a
    // column kept from before travel would let the panel run past the line's end.
    in.renderer.sign.cursor.remaining = in.renderer.geometry().length;
    in.renderer.sign.cursor.column = 0;
    in.renderer.state.sizeSwitch = false;
    in.renderer.state.travelSpeed = 0;
    saveLines(in.renderer);
    // The panel starts empty and so counts as closed. A travel code straight after this one then
    // skips finishing a line that has no content.
    in.state.panelClosed = kFlagSet;
    in.renderer.state.writtenLines = 0;
}

void field(Interpreter& in, std::uint8_t code) {
    newPanelCheck(in);
    if (code == data::TIME_FIELD)
        putTimeField(in.renderer);
    else
        putTemperatureField(in.renderer, code == data::TEMPERATURE_C);
    in.state.panelClosed = kFlagClear;
}

// Handles bytes from 80h up, after interpretByte has drawn any waiting picture. The tail step
// still runs after each return here, so a code that does nothing is not the same as a skipped
// byte.
void byCode(Interpreter& in, std::uint8_t code) {
    using namespace data;
    switch (code) {
        case END_OF_MESSAGE:
            // Outside playback the lines are left standing.
            if (playback(in)) clearAllLines(in.renderer);
            return;
        case TRAVEL_SPEED_1:
        case TRAVEL_SPEED_2:
        case TRAVEL_SPEED_3:
        case TRAVEL_SPEED_4: travelCode(in, code); return;
        case EFFECT_SCROLL_UP:
        case EFFECT_SCROLL_DOWN:
        case EFFECT_WIPE_IN:
        case EFFECT_WIPE_OUT:
        case EFFECT_DOUBLE_WIPE:
        case EFFECT_WIPE_UP:
        case EFFECT_WIPE_DOWN:
        case EFFECT_TYPE_ON:
        case EFFECT_SHUTTER:
        case EFFECT_BURST:
        case EFFECT_SPREAD:
        case EFFECT_DISSOLVE: effectProcedure(in, code); return;
        case EFFECT_FLASH:
        case EFFECT_SPARKLE: repeatableEffectProcedure(in, code); return;
        case ERASE_ALL: eraseAll(in); return;
        case SHOW_FLUSH_LEFT:
        case SHOW_FLUSH_RIGHT: showFlush(in, code); return;
        case LINE_SELECT_1:
        case LINE_SELECT_2:
        // The three codes are consecutive, so the difference plus 1 gives line numbers 1 to 3. The
        // line moves below are numbered in the same way.
        case LINE_SELECT_3: lineSelect(in, code - LINE_SELECT_1 + 1); return;
        case UNIQUE_TOGGLE:
            in.renderer.state.bank =
                in.renderer.state.bank == STANDARD_BANK ? UNIQUE_BANK : STANDARD_BANK;
            return;
        case WIDE_TOGGLE: selectWideMode(in.renderer); return;
        case PANEL_MODE: panelModeCode(in); return;
        case PANEL_END_MARK_98H: placeCharacter(in, CHARACTER_18H); return;
        case TIME_FIELD:
        case TEMPERATURE_F:
        case TEMPERATURE_C: field(in, code); return;
        case LINE_MOVE_1:
        case LINE_MOVE_2:
        case LINE_MOVE_3: lineMove(in, code - LINE_MOVE_1 + 1); return;
        // Unlike placeCharacter, this runs the new-panel check in travel mode as well.
        case NUMBER_SIGN:
            newPanelCheck(in);
            putSignCharacter(in.renderer, NUMBER_SIGN_CHARACTER);
            in.state.panelClosed = kFlagClear;
            return;
        case N_TILDE: placeCharacter(in, N_TILDE_CHARACTER); return;
        case BOLD_N_TILDE: placeCharacter(in, BOLD_N_TILDE_CHARACTER); return;
        case SLIM_TOGGLE: selectSlimMode(in.renderer); return;
        default:
            // The ten codes are consecutive and map onto consecutive characters: the code for bold
            // 3 lies 3 above that for bold 0 and gives character 13h.
            if (code >= BOLD_DIGIT_0 && code <= BOLD_DIGIT_9)
                placeCharacter(
                    in, static_cast<std::uint8_t>(BOLD_DIGIT_CHARACTER_0 + code - BOLD_DIGIT_0));
            // B0h and the values past B3h do nothing.
            return;
    }
}

}  // namespace

std::optional<PlaybackExit> interpretByte(Interpreter& in, std::uint8_t byte) {
    // Returning here also leaves a waiting picture number and the bracket flag untouched.
    if (byte == UNUSED_94H || byte == CURSOR_MARK_99H) return std::nullopt;
    if (byte == data::PICTURE_OPEN || byte == data::PICTURE_OPEN_ALT) {
        in.renderer.state.pictureBracket = true;
    } else if (byte == data::PICTURE_CLOSE || byte == data::PICTURE_CLOSE_ALT) {
        flushPicture(in);
        in.renderer.state.pictureBracket = false;
    } else if (byte == data::PICTURE_SEPARATOR) {
        // The bracket stays open after a separator, so the digits that follow belong to the next
        // picture of the same reference.
        newPanelCheck(in);
        drawPendingPicture(in);
    } else if (byte == data::END_OF_PANEL) {
        // The panel end and the space both lie below 80h, so they must be tested before the
        // general range; inside a reference they would otherwise be shifted in as digits.
        panelEndByEndOfPanel(in);
    } else if (byte == SPACE) {
        // A space inside a reference draws the number typed so far but does not close the bracket.
        flushPicture(in);
        placeCharacter(in, SPACE);
    } else if (byte < data::END_OF_MESSAGE) {
        // Inside a reference every other character counts as a digit by its low four bits.
        if (in.renderer.state.pictureBracket)
            shiftIntoDigits(in, byte);
        else
            placeCharacter(in, byte);
    } else {
        // The picture is drawn before the code acts, so that an effect or mode change applies to a
        // panel that already contains it.
        flushPicture(in);
        byCode(in, byte);
    }
    // The tail's result decides whether playback goes on. The editor's stepByte and replayBytes
    // ignore it.
    return steps::tail(in, byte);
}

}  // namespace gm::message
