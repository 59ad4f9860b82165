// The editor's sign preview through the message interpreter.

#include "message/editor_preview.h"

#include "message/interpreter.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_renderer.h"
#include "simulator/sign_rendering.h"

namespace gm::message {

namespace {

void stepByte(SignPlayer& sign, std::uint8_t b) {
    interpretByte(sign.interpreter, b);
}

// Silent: a line filled while replaying does not ring the bell again.
void replayBytes(SignPlayer& sign, std::span<const std::uint8_t> bytes) {
    simulator::SignRenderer& r = sign.renderer;
    simulator::clearPictureDigits(r);
    simulator::resetSimSign(r);
    r.state.beep = false;
    for (std::uint8_t b : bytes) interpretByte(sign.interpreter, b);
    r.state.beep = true;
}

ReviewKey play(SignPlayer& sign, std::span<const std::uint8_t> record) {
    switch (playMessage(sign.interpreter, record)) {
        case PlaybackExit::EDIT: return ReviewKey::EDIT;
        case PlaybackExit::RECREATE: return ReviewKey::RECREATE;
        case PlaybackExit::SEND_IMMEDIATE: return ReviewKey::SEND_IMMEDIATE;
        case PlaybackExit::LEAVE: break;
    }
    return ReviewKey::LEAVE;
}

}  // namespace

EditorPreview defaultEditorPreview(SignPlayer& sign) {
    return {&sign, stepByte, replayBytes, play};
}

}  // namespace gm::message
