// Panel ends, effects and the line codes.

#include "config/config_record.h"
#include "data/message_codes.h"
#include "interpreter_steps.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_geometry.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_rendering.h"
#include "simulator/sign_screen.h"
#include "simulator/sign_timing.h"
#include "simulator/size_modes.h"

namespace gm::message::steps {

using namespace simulator;

namespace {

constexpr std::uint8_t SPACE = 0x20;

// Relies on LINE_SELECT_1 to LINE_SELECT_3 being consecutive code values.
bool isLineSelect(std::uint8_t code) {
    return code >= data::LINE_SELECT_1 && code <= data::LINE_SELECT_3;
}

int signLength(const Interpreter& in) {
    return in.renderer.geometry().length;
}

void closePanelWithoutShowing(Interpreter& in) {
    saveLines(in.renderer);
    rewindLine(in.renderer);
    in.state.panelClosed = kFlagSet;
    in.renderer.state.writtenLines = 0;
}

// Steps 1-4 shared by the effect procedures; false when the effect is not to run (travel mode,
// or an editing mode, which only closes the panel).
bool effectPreamble(Interpreter& in) {
    if (in.renderer.state.travel()) {
        // While text travels the code is not run; a space is written in its place.
        placeCharacter(in, SPACE);
        return false;
    }
    // lineSelect finishes the line itself before it sets panelClosed, so an effect that follows it
    // must not finish the line a second time.
    if (in.state.panelClosed == kFlagClear) finishLine(in.renderer);
    if (!playback(in)) {
        closePanelWithoutShowing(in);
        return false;
    }
    if (in.state.panelClosed == kFlagSet && animationPending(in)) stepAnimation(in.renderer);
    return true;
}

}  // namespace

// Shared last step of the panel codes. In playback a pending animation is played in place of the
// plain hold; in the editing modes nothing is held and the lines are only saved and rewound.
// Either way the panel ends closed with writtenLines at 0.
void panelEnd(Interpreter& in) {
    if (playback(in)) {
        in.renderer.state.sizeSwitch = false;
        in.renderer.state.writtenLines = 0;
        if (animationPending(in))
            playAnimation(in.renderer);
        else
            holdPanel(in.renderer);
    } else {
        saveLines(in.renderer);
        rewindLine(in.renderer);
    }
    in.state.panelClosed = kFlagSet;
    in.renderer.state.writtenLines = 0;
}

void panelEndByEndOfPanel(Interpreter& in) {
    // A picture number still pending belongs to this panel. It is drawn before panelClosed is
    // tested because drawing it opens the panel again.
    flushPicture(in);
    in.renderer.state.sizeSwitch = false;
    if (in.renderer.state.travel()) {
        placeCharacter(in, SPACE);
        return;
    }
    const std::uint8_t previous = in.state.previousCode;
    if (previous == data::EFFECT_SPARKLE) {
        renderAllLines(in.renderer, LineSource::LINE_BUFFERS);
        saveLines(in.renderer);
        showFrame(in.renderer);
        panelEnd(in);
        return;
    }
    // A line select closes the panel by itself, so panelClosed alone does not prove that the end
    // was already handled. For text, line select, end of panel, the flag is set but previous is a
    // line select, and the full finish, save and show below still runs.
    if (previous == data::END_OF_PANEL ||
        (in.state.panelClosed == kFlagSet && !isLineSelect(previous))) {
        // The panel is ended again: it is only held once more (an animation restarts first).
        if (playback(in) && animationPending(in)) stepAnimation(in.renderer);
        panelEnd(in);
        return;
    }
    finishLine(in.renderer);
    if (playback(in)) renderAllLines(in.renderer, LineSource::LINE_BUFFERS);
    saveLines(in.renderer);
    showFrame(in.renderer);
    panelEnd(in);
}

void effectProcedure(Interpreter& in, std::uint8_t code) {
    if (!effectPreamble(in)) return;
    runEffect(in, code);
    in.state.panelClosed = kFlagSet;
    panelEnd(in);
}

void repeatableEffectProcedure(Interpreter& in, std::uint8_t code) {
    if (!effectPreamble(in)) return;
    if (in.state.previousCode == code) {
        // The last run of this code left writtenLines at 0, so a repeat would have no lines to
        // work on. If that run ended with mask 3, savedLineMask holds 3 and the repeat starts from
        // it.
        in.renderer.state.writtenLines = in.state.savedLineMask;
    } else if (in.state.panelClosed == kFlagSet) {
        // Another code has already closed the panel, so the effect is not run and the panel is
        // only ended again.
        panelEnd(in);
        return;
    }
    runEffect(in, code);
    if (animationPending(in)) {
        panelEnd(in);
        return;
    }
    // Repeatable effects are not held: the same code may follow at once on the same lines.
    in.state.panelClosed = kFlagSet;
    in.renderer.state.sizeSwitch = false;
    // Must come before the clear below, or a repeat would get an empty mask.
    in.state.savedLineMask = in.renderer.state.writtenLines;
    in.renderer.state.writtenLines = 0;
}

// Has no editing-mode exit as the effects do: an open panel gets its runEffect in each mode
// outside travel, and panelEnd then tells playback from editing.
void showFlush(Interpreter& in, std::uint8_t code) {
    if (in.renderer.state.travel()) {
        placeCharacter(in, SPACE);
        return;
    }
    if (in.state.panelClosed == kFlagClear) runEffect(in, code);
    in.state.panelClosed = kFlagSet;
    panelEnd(in);
}

void lineSelect(Interpreter& in, int target) {
    if (in.renderer.sign.sizeMode != SizeMode::NORMAL) {
        // In the other size modes the cursor stays where it is and only the line to return to is
        // noted.
        in.renderer.state.returnLine = target;
        return;
    }
    if (target == in.renderer.sign.cursor.line) return;
    if (!in.renderer.state.travel() && in.state.panelClosed == kFlagClear &&
        !isLineSelect(in.state.previousCode)) {
        finishLine(in.renderer);
        in.state.panelClosed = kFlagSet;
        in.renderer.sign.cursor.remaining = signLength(in);
        if (in.renderer.pacing.mode == EditorMode::REVIEW)
            renderAllLines(in.renderer, LineSource::LINE_BUFFERS);
    }
    moveToLine(in.renderer, target);
}

// Moves the cursor without finishing a line or closing the panel; a target outside 1 to SIGN_LINES
// leaves it in place.
void lineMove(Interpreter& in, int target) {
    if (in.renderer.sign.sizeMode != SizeMode::NORMAL) {
        in.renderer.state.returnLine = target;
        // The double-height pair cannot start on the last line.
        if (target != 1 && target >= in.renderer.geometry().lines) --target;
    }
    // Concerns the line being left, so it must precede the change of cursor.line.
    if (in.renderer.state.travel())
        in.renderer.sign.leaveCount[static_cast<std::size_t>(in.renderer.sign.cursor.line - 1)] =
            static_cast<std::uint16_t>(signLength(in));
    if (target >= 1 && target <= SIGN_LINES) in.renderer.sign.cursor.line = target;
}

}  // namespace gm::message::steps
