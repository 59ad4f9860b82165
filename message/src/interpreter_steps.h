#pragma once
// The interpreter's steps shared between its source files.

#include <cstdint>
#include <optional>

#include "message/interpreter.h"
#include "simulator/editor_mode.h"

namespace gm::message::steps {

inline bool playback(Interpreter& in) {
    return isPlayback(in.renderer.pacing.mode);
}

// Drops a played animation when the current line has no column used yet: a new panel begins.
void newPanelCheck(Interpreter& in);
// drawPicture; a pending number opens the panel (panelClosed clear) as a character does.
void drawPendingPicture(Interpreter& in);
// The new-panel check and drawPendingPicture, when a picture number is pending.
void flushPicture(Interpreter& in);
// A character in the current bank; the panel then holds content.
void placeCharacter(Interpreter& in, std::uint8_t code);
// The panel has an animated picture with frames after frame 1.
bool animationPending(Interpreter& in);

void panelEndByEndOfPanel(Interpreter& in);
void panelEnd(Interpreter& in);
void effectProcedure(Interpreter& in, std::uint8_t code);
void repeatableEffectProcedure(Interpreter& in, std::uint8_t code);
void showFlush(Interpreter& in, std::uint8_t code);
void lineSelect(Interpreter& in, int target);
void lineMove(Interpreter& in, int target);

// After every byte but 94h and 99h: previousCode, then in playback a waiting key; the exit it
// asks for, if any.
std::optional<PlaybackExit> tail(Interpreter& in, std::uint8_t byte);

// The transition of an effect code.
void runEffect(Interpreter& in, std::uint8_t code);

}  // namespace gm::message::steps
