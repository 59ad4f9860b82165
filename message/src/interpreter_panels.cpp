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

// The range test relies on the three select codes being consecutive.
bool isLineSelect(std::uint8_t code) {
    return code >= data::LINE_SELECT_1 && code <= data::LINE_SELECT_3;
}

int signLength() {
    return currentGeometry().length;
}

// Used in the editing modes, where an effect closes the panel without running, playing an
// animation or holding. The lines are saved before the rewind.
void closePanelWithoutShowing() {
    saveLines();
    rewindLine();
    interpreter.panelClosed = kFlagSet;
    renderer.writtenLines = 0;
}

// Steps 1-4 shared by the effect procedures; false when the effect is not to run (travel mode,
// or an editing mode, which only closes the panel).
bool effectPreamble() {
    // In travel mode an effect code acts as a space.
    if (renderer.travel()) {
        placeCharacter(SPACE);
        return false;
    }
    // The line is finished but panelClosed is left clear in playback, so the caller and runEffect
    // can still tell new content from a panel shown before.
    if (interpreter.panelClosed == kFlagClear) finishLine();
    if (!playback()) {
        closePanelWithoutShowing();
        return false;
    }
    if (interpreter.panelClosed == kFlagSet && animationPending()) stepAnimation();
    return true;
}

}  // namespace

// Ends a panel whose content the caller has already dealt with. In playback a pending animation is
// played in place of the plain hold; the editing modes save the lines and rewind without waiting.
void panelEnd() {
    if (playback()) {
        renderer.sizeSwitch = false;
        renderer.writtenLines = 0;
        if (animationPending())
            playAnimation();
        else
            holdPanel();
    } else {
        saveLines();
        rewindLine();
    }
    interpreter.panelClosed = kFlagSet;
    renderer.writtenLines = 0;
}

void panelEndByEndOfPanel() {
    // The flush must come before the tests below: drawing a pending picture reopens the panel,
    // which keeps it from being taken for one that was already ended.
    flushPicture();
    renderer.sizeSwitch = false;
    if (renderer.travel()) {
        placeCharacter(SPACE);
        return;
    }
    const std::uint8_t previous = interpreter.previousCode;
    // Sparkle may return without a panel end, so the lines are drawn again from their buffers and
    // held here.
    if (previous == data::EFFECT_SPARKLE) {
        renderAllLines(LineSource::LINE_BUFFERS);
        saveLines();
        showFrame();
        panelEnd();
        return;
    }
    if (previous == data::END_OF_PANEL ||
        (interpreter.panelClosed == kFlagSet && !isLineSelect(previous))) {
        // The panel is ended again: it is only held once more (an animation restarts first).
        if (playback() && animationPending()) stepAnimation();
        panelEnd();
        return;
    }
    finishLine();
    if (playback()) renderAllLines(LineSource::LINE_BUFFERS);
    saveLines();
    showFrame();
    panelEnd();
}

void effectProcedure(std::uint8_t code) {
    if (!effectPreamble()) return;
    runEffect(code);
    interpreter.panelClosed = kFlagSet;
    panelEnd();
}

// Lets the same effect run several times in a row on one panel. A different code before it on a
// closed panel means there is nothing new to show, so the panel is only ended again.
void repeatableEffectProcedure(std::uint8_t code) {
    if (!effectPreamble()) return;
    if (interpreter.previousCode == code) {
        // The run before cleared writtenLines, so the lines it worked on are taken back from the
        // saved mask.
        renderer.writtenLines = interpreter.savedLineMask;
    } else if (interpreter.panelClosed == kFlagSet) {
        panelEnd();
        return;
    }
    runEffect(code);
    if (animationPending()) {
        panelEnd();
        return;
    }
    // Repeatable effects are not held: the same code may follow at once on the same lines.
    interpreter.panelClosed = kFlagSet;
    renderer.sizeSwitch = false;
    // The mask must be saved before writtenLines is cleared, or a repeat would have no lines to
    // work on.
    interpreter.savedLineMask = renderer.writtenLines;
    renderer.writtenLines = 0;
}

void showFlush(std::uint8_t code) {
    if (renderer.travel()) {
        placeCharacter(SPACE);
        return;
    }
    // With the panel already closed the transition is left out and the panel is only ended again.
    if (interpreter.panelClosed == kFlagClear) runEffect(code);
    interpreter.panelClosed = kFlagSet;
    panelEnd();
}

void lineSelect(int target) {
    // While a size mode is on, the line does not change at once; the target is only noted in
    // returnLine.
    if (simSign.sizeMode != SizeMode::NORMAL) {
        renderer.returnLine = target;
        return;
    }
    if (target == simSign.cursor.line) return;
    // After another line select the line has already been finished, so it is not finished twice.
    if (!renderer.travel() && interpreter.panelClosed == kFlagClear &&
        !isLineSelect(interpreter.previousCode)) {
        finishLine();
        interpreter.panelClosed = kFlagSet;
        simSign.cursor.remaining = signLength();
        if (editorMode == EditorMode::REVIEW) renderAllLines(LineSource::LINE_BUFFERS);
    }
    moveToLine(target);
}

void lineMove(int target) {
    if (simSign.sizeMode != SizeMode::NORMAL) {
        renderer.returnLine = target;
        // The double-height pair cannot start on the last line.
        if (target != 1 && target >= currentGeometry().lines) --target;
    }
    // The count belongs to the line being left, so it is set before the cursor changes.
    if (renderer.travel())
        simSign.leaveCount[static_cast<std::size_t>(simSign.cursor.line - 1)] =
            static_cast<std::uint16_t>(signLength());
    if (target >= 1 && target <= SIGN_LINES) simSign.cursor.line = target;
}

}  // namespace gm::message::steps
