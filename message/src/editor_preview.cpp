// The editor's sign preview through the message interpreter.

#include "message/editor_preview.h"

#include "message/interpreter.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_rendering.h"
#include "simulator/sim_sign.h"

namespace gm::message {

namespace {

void stepByte(std::uint8_t b) {
    interpretByte(b);
}

// Silent: a line filled while replaying does not ring the bell again.
void replayBytes(std::span<const std::uint8_t> bytes) {
    simulator::clearPictureDigits();
    simulator::resetSimSign();
    simulator::renderer.beep = false;
    for (std::uint8_t b : bytes) interpretByte(b);
    simulator::renderer.beep = true;
}

ReviewKey reviewKeyOf(PlaybackExit exit) {
    switch (exit) {
        case PlaybackExit::EDIT: return ReviewKey::EDIT;
        case PlaybackExit::RECREATE: return ReviewKey::RECREATE;
        case PlaybackExit::SEND_IMMEDIATE: return ReviewKey::SEND_IMMEDIATE;
        case PlaybackExit::LEAVE: break;
    }
    return ReviewKey::LEAVE;
}

ReviewKey play(std::span<const std::uint8_t> record) {
    return reviewKeyOf(playMessage(record));
}

ReviewKey playOnce(std::span<const std::uint8_t> record) {
    return reviewKeyOf(playMessage(record, 1));
}

}  // namespace

EditorPreview defaultEditorPreview() {
    return {stepByte, replayBytes, play};
}

EditorPreview playOnceEditorPreview() {
    return {stepByte, replayBytes, playOnce};
}

}  // namespace gm::message
