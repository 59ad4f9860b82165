#pragma once
// How the message editor has the simulated sign follow its buffer: one byte stepped while
// editing, the bytes before the cursor replayed after a cursor move, and review playback. The
// editor calls only these, on the sign they name; the message interpreter is connected behind
// them.

#include <cstdint>
#include <span>

#include "message/interpreter.h"
#include "message/sign_player.h"

namespace gm::message {

struct EditorPreview {
    // The sign the editors draw on: the station's preview, built with the station.
    SignPlayer* sign;
    // Interprets one byte in an editing mode: nothing waits, no key is read.
    void (*stepByte)(SignPlayer& sign, std::uint8_t byte);
    // Resets the sign and interprets `bytes` (cell 0 to the cell before the cursor) silently.
    void (*replay)(SignPlayer& sign, std::span<const std::uint8_t> bytes);
    // Plays `record` in a loop in REVIEW mode until F2, F4, F9 or Esc.
    PlaybackExit (*play)(SignPlayer& sign, std::span<const std::uint8_t> record);

    simulator::SignRenderer& renderer() const { return sign->renderer; }
};

// The connection in use; tests may put their own in its place.
extern EditorPreview& editorPreview;
// The station's own connection to `sign`: the message interpreter.
EditorPreview defaultEditorPreview(SignPlayer& sign);
// The same, but review plays the message once (its last panel held) and then leaves, as Esc
// would: for a review that no one watches.
EditorPreview playOnceEditorPreview(SignPlayer& sign);

}  // namespace gm::message
