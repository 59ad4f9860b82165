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

// A remaining width equal to the sign's length means the line is still unused. An animation that
// has not been played yet is kept.
void newPanelCheck() {
    if (simSign.cursor.remaining == currentGeometry().length && renderer.animation.played)
        dropAnimation();
}

// The slots hold the characters themselves, so a typed '0' is 30h and counts as pending; only 0
// marks an empty slot.
bool pictureNumberPending() {
    for (std::uint8_t slot : renderer.pictureDigits)
        if (slot != 0) return true;
    return false;
}

void drawPendingPicture() {
    // A picture is content like a character: the panel it goes into is open until its end.
    if (pictureNumberPending()) interpreter.panelClosed = kFlagClear;
    drawPicture();
}

void flushPicture() {
    if (!pictureNumberPending()) return;
    newPanelCheck();
    drawPendingPicture();
}

// In travel mode there is no new-panel check.
void placeCharacter(std::uint8_t code) {
    if (!renderer.travel()) newPanelCheck();
    putSignCharacter(code);
    interpreter.panelClosed = kFlagClear;
}

// An animation that is present but has no frames left to show counts as none.
bool animationPending() {
    return renderer.animation.present && renderer.animation.framesToShow > 0;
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

// Keeps the last three characters, right-aligned: "12" leaves 0, '1', '2', and a fourth character
// pushes out the first.
void shiftIntoDigits(std::uint8_t byte) {
    auto& d = renderer.pictureDigits;
    d[0] = d[1];
    d[1] = d[2];
    d[2] = byte;
}

// An open panel is finished and saved before the speed is set, so its content is still handled as
// panel content and not as travelling text. A change from one travel speed to another skips that
// part.
void travelCode(std::uint8_t code) {
    if (!renderer.travel() && interpreter.panelClosed == kFlagClear) {
        finishLine();
        if (editorMode == EditorMode::REVIEW) renderAllLines(LineSource::LINE_BUFFERS);
        saveLines();
    }
    // This counts on the travel codes following the end code directly: the first gives speed 1 and
    // reads entry 0 of the delay table. playMode turns the speed back into the code.
    int speed = code - data::END_OF_MESSAGE;
    renderer.travelSpeed = speed;
    simSign.stepDelayRetraces = STEP_DELAY_TABLE[static_cast<std::size_t>(speed - 1)];
    dropAnimation();
    renderer.sizeSwitch = false;
}

// The blank lines are put on the screen at once. The panel is left open, so an end-of-panel code
// right after this takes the full path and shows the blank panel instead of just holding the old
// one again.
void eraseAll() {
    clearAllLines();
    renderAllLines(LineSource::LINE_BUFFERS);
    showFrame();
    simSign.tallCount.fill(0);
    simSign.leaveCount.fill(0);
    renderer.writtenLines = 0;
    dropAnimation();
    interpreter.panelClosed = kFlagClear;
}

// Outside travel mode this code changes nothing here. When it does end travel, the panel is marked
// closed, so an end-of-panel code that follows without new content only holds the panel.
void panelModeCode() {
    if (!renderer.travel()) return;
    // A full line again, from its start: travel mode never moved the write position on, and a
    // column kept from before travel would let the panel run past the line's end.
    simSign.cursor.remaining = currentGeometry().length;
    simSign.cursor.column = 0;
    renderer.sizeSwitch = false;
    renderer.travelSpeed = 0;
    saveLines();
    interpreter.panelClosed = kFlagSet;
    renderer.writtenLines = 0;
}

// Unlike placeCharacter, this makes the new-panel check in travel mode too.
void field(std::uint8_t code) {
    newPanelCheck();
    if (code == data::TIME_FIELD)
        putTimeField();
    else
        putTemperatureField(code == data::TEMPERATURE_C);
    interpreter.panelClosed = kFlagClear;
}

// Handles the codes from the end code up that interpretByte has not taken itself. A pending
// picture number has already been drawn by then.
void byCode(std::uint8_t code) {
    using namespace data;
    switch (code) {
        // The lines are cleared only in playback; in the editing modes the text stays in view.
        case END_OF_MESSAGE:
            if (playback()) clearAllLines();
            return;
        case TRAVEL_SPEED_1:
        case TRAVEL_SPEED_2:
        case TRAVEL_SPEED_3:
        case TRAVEL_SPEED_4: travelCode(code); return;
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
        case EFFECT_DISSOLVE: effectProcedure(code); return;
        case EFFECT_FLASH:
        case EFFECT_SPARKLE: repeatableEffectProcedure(code); return;
        case ERASE_ALL: eraseAll(); return;
        case SHOW_FLUSH_LEFT:
        case SHOW_FLUSH_RIGHT: showFlush(code); return;
        // Lines are numbered from 1, so the second select code gives 2.
        case LINE_SELECT_1:
        case LINE_SELECT_2:
        case LINE_SELECT_3: lineSelect(code - LINE_SELECT_1 + 1); return;
        case UNIQUE_TOGGLE:
            renderer.bank = renderer.bank == STANDARD_BANK ? UNIQUE_BANK : STANDARD_BANK;
            return;
        case WIDE_TOGGLE: selectWideMode(); return;
        case PANEL_MODE: panelModeCode(); return;
        case PANEL_END_MARK_98H: placeCharacter(CHARACTER_18H); return;
        case TIME_FIELD:
        case TEMPERATURE_F:
        case TEMPERATURE_C: field(code); return;
        case LINE_MOVE_1:
        case LINE_MOVE_2:
        case LINE_MOVE_3: lineMove(code - LINE_MOVE_1 + 1); return;
        // Written out instead of calling placeCharacter, because the new-panel check also runs in
        // travel mode here.
        case NUMBER_SIGN:
            newPanelCheck();
            putSignCharacter(NUMBER_SIGN_CHARACTER);
            interpreter.panelClosed = kFlagClear;
            return;
        case N_TILDE: placeCharacter(N_TILDE_CHARACTER); return;
        case BOLD_N_TILDE: placeCharacter(BOLD_N_TILDE_CHARACTER); return;
        case SLIM_TOGGLE: selectSlimMode(); return;
        default:
            // The bold digits lie in the character set in the same order as their codes: the code
            // for bold 3 gives 10h + 3 = 13h.
            if (code >= BOLD_DIGIT_0 && code <= BOLD_DIGIT_9)
                placeCharacter(
                    static_cast<std::uint8_t>(BOLD_DIGIT_CHARACTER_0 + code - BOLD_DIGIT_0));
            // B0h and the values past B3h do nothing.
            return;
    }
}

}  // namespace

// Carries out one byte and returns the exit a key asked for, or nullopt to go on. Digits only
// collect inside a reference; the picture is drawn by the byte that ends the number, before that
// byte's own action. So an open bracket, "12" and a space draw picture 12 first and then the
// space.
std::optional<PlaybackExit> interpretByte(std::uint8_t byte) {
    if (byte == UNUSED_94H || byte == CURSOR_MARK_99H) return std::nullopt;
    if (byte == data::PICTURE_OPEN || byte == data::PICTURE_OPEN_ALT) {
        renderer.pictureBracket = true;
    } else if (byte == data::PICTURE_CLOSE || byte == data::PICTURE_CLOSE_ALT) {
        flushPicture();
        renderer.pictureBracket = false;
    } else if (byte == data::PICTURE_SEPARATOR) {
        // Unlike flushPicture, this calls drawPicture even when no digits are waiting; the panel
        // is then not marked as open.
        newPanelCheck();
        drawPendingPicture();
    } else if (byte == data::END_OF_PANEL) {
        // No flush is needed here, since the panel end begins with one.
        panelEndByEndOfPanel();
    } else if (byte == SPACE) {
        flushPicture();
        placeCharacter(SPACE);
    } else if (byte < data::END_OF_MESSAGE) {
        // Inside a reference every other character counts as a digit by its low four bits.
        if (renderer.pictureBracket)
            shiftIntoDigits(byte);
        else
            placeCharacter(byte);
    } else {
        flushPicture();
        byCode(byte);
    }
    // The tail comes last because it overwrites previousCode: the steps above must still see the
    // byte before this one.
    return steps::tail(byte);
}

}  // namespace gm::message
