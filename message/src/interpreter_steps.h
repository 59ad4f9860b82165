#pragma once
// The interpreter's steps shared between its source files.

#include <cstdint>
#include <optional>

#include "message/interpreter.h"
#include "simulator/editor_mode.h"

namespace gm::message::steps {

inline bool playback() {
    return isPlayback(editorMode);
}

// Drops a played animation when the current line has no column used yet: a new panel begins.
void newPanelCheck();
// drawPicture; a pending number opens the panel (panelClosed clear) as a character does.
void drawPendingPicture();
// The new-panel check and drawPendingPicture, when a picture number is pending.
void flushPicture();
// A character in the current bank; the panel then holds content.
void placeCharacter(std::uint8_t code);
// The panel has an animated picture with frames after frame 1.
bool animationPending();

void panelEndByEndOfPanel();
void panelEnd();
void effectProcedure(std::uint8_t code);
void repeatableEffectProcedure(std::uint8_t code);
void showFlush(std::uint8_t code);
void lineSelect(int target);
void lineMove(int target);

// After every byte but 94h and 99h: previousCode, then in playback a waiting key; the exit it
// asks for, if any.
std::optional<PlaybackExit> tail(std::uint8_t byte);

// The transition of an effect code.
void runEffect(std::uint8_t code);

}  // namespace gm::message::steps
