#pragma once
// How the message editor has the simulated sign follow its buffer: one byte stepped while
// editing, the bytes before the cursor replayed after a cursor move, and review playback. The
// editor calls only these; the message interpreter is connected behind them.

#include <cstdint>
#include <span>

namespace gm::message {

// The review keys that end playback (Ctrl-C quits, any other key is refused inside it).
enum class ReviewKey : std::uint8_t { LEAVE, EDIT, RECREATE, SEND_IMMEDIATE };

struct EditorPreview {
    // Interprets one byte in an editing mode: nothing waits, no key is read.
    void (*stepByte)(std::uint8_t byte);
    // Resets the sign and interprets `bytes` (cell 0 to the cell before the cursor) silently.
    void (*replay)(std::span<const std::uint8_t> bytes);
    // Plays `record` in a loop in REVIEW mode until F2, F4, F9 or Esc.
    ReviewKey (*play)(std::span<const std::uint8_t> record);
};

// The connection in use; tests may put their own in its place.
extern EditorPreview& editorPreview;
// The station's own connection: the message interpreter.
EditorPreview defaultEditorPreview();
// The same, but review plays the message once (its last panel held) and then leaves, as Esc
// would: for a review that no one watches.
EditorPreview playOnceEditorPreview();

}  // namespace gm::message
