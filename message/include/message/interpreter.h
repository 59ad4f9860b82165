#pragma once
// The message interpreter: walks a MessageRecord byte by byte and drives the simulated sign.
//
// Step (CREATE and EDIT): one byte at a time, nothing waits, no effect runs, no key is read;
// panel ends only rewind the sign's cursor. Playback (REVIEW and PREVIEW): the whole buffer in a
// loop with holds, effects and animations, reading the keyboard between bytes.
//
// An Interpreter drives the sign renderer it is built with (simulator/sign_renderer.h: the sign,
// the placement, size mode, bank, picture bracket and digits, animation, written-lines mask,
// size-switch flag, returnLine, and the mode and tick countdowns playback keeps) and keeps its
// own memory between bytes. Each sign has its own; nothing is shared between them.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "console/program_state.h"
#include "simulator/sign_renderer.h"

namespace gm::message {

struct InterpreterState {
    // The last byte interpreted other than "]", "}" and ",".
    std::uint8_t previousCode = 0x80;
    // FlagByte: set while nothing has been placed since the last panel end.
    FlagByte panelClosed = kFlagClear;
    // The written-lines mask of the last repeatable effect, reused when the same code follows.
    std::uint8_t savedLineMask = 0;
};

class Interpreter final : public simulator::SignResetListener {
  public:
    // Takes the renderer's resets over: each one resets this interpreter's memory too.
    explicit Interpreter(simulator::SignRenderer& signRenderer);
    ~Interpreter();
    Interpreter(const Interpreter&) = delete;
    Interpreter& operator=(const Interpreter&) = delete;

    // The mode the sign follows: CREATE and EDIT step, REVIEW and PREVIEW play.
    EditorMode& mode() { return renderer.pacing.mode; }
    void signReset() override;

    simulator::SignRenderer& renderer;
    InterpreterState state;
};

// PANEL_MODE (97h) or TRAVEL_SPEED_1..4 (81h-84h), as the renderer places.
std::uint8_t playMode(const Interpreter& in);

// The interpreter's part of every reset of the sign: previousCode 80h, panelClosed clear.
void resetInterpreter(Interpreter& in);

// How a key ended playback. SEND_IMMEDIATE, EDIT and RECREATE are the review keys F9, F2 and F4;
// in preview F2 is EDIT (the graphic editor's editing of the graphic). LEAVE is Esc.
enum class PlaybackExit : std::uint8_t { LEAVE, EDIT, RECREATE, SEND_IMMEDIATE };

// One byte: its steps and the tail. In the editing modes it never waits and never reads a key;
// in playback the tail reads a waiting key and returns the exit that key asks for. Ctrl-C in
// playback ends the program through quitProgram.
std::optional<PlaybackExit> interpretByte(Interpreter& in, std::uint8_t byte);

// Plays `buffer` (a record through its 80h; a buffer without one ends where it ends) from its
// first byte, pass after pass, until a key in the tail ends it, or with `passes` above 0 until
// that many passes have played, the last panel held (then LEAVE).
PlaybackExit playMessage(Interpreter& in, std::span<const std::uint8_t> buffer, int passes = 0);

// One pass of playMessage in a playing mode: the reset, the bytes through the end code, and the
// showFrame that keeps the last panel for its hold. The exit a key asked for, if one did. Passes
// of different records one after the other play them in turn as a sign does.
std::optional<PlaybackExit> playPass(Interpreter& in, std::span<const std::uint8_t> buffer);

// The preview record of user graphic `number` (1-100): 97h "[" the digits of 100 + number 0Dh 80h,
// without a closing bracket.
std::array<std::uint8_t, 7> graphicPreviewRecord(int number);

}  // namespace gm::message
