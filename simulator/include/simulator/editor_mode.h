#pragma once
// What the message editor is doing, read by the simulator: it waits for its timers and draws
// only while a message plays (REVIEW, and PREVIEW for the graphic editor's playback).

#include <cstdint>

namespace gm {

enum class EditorMode : std::uint8_t { CREATE, EDIT, REVIEW, PREVIEW };

// The mode of the station's preview (its interpreter's), as the message editor reads and sets
// it; bound where the station is put together.
extern EditorMode& editorMode;

inline bool isPlayback(EditorMode mode) {
    return mode == EditorMode::REVIEW || mode == EditorMode::PREVIEW;
}

}  // namespace gm
