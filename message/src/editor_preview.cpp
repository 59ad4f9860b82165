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

PlaybackExit play(SignPlayer& sign, std::span<const std::uint8_t> record) {
    return playMessage(sign.interpreter, record);
}

PlaybackExit playOnce(SignPlayer& sign, std::span<const std::uint8_t> record) {
    return playMessage(sign.interpreter, record, 1);
}

}  // namespace

EditorPreview defaultEditorPreview(SignPlayer& sign) {
    return {&sign, stepByte, replayBytes, play};
}

EditorPreview playOnceEditorPreview(SignPlayer& sign) {
    return {&sign, stepByte, replayBytes, playOnce};
}

}  // namespace gm::message
