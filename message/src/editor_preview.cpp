// The editor's sign preview until the interpreter is connected: the sign is reset and shown, the
// bytes leave it as it is, and review waits for its keys with the sign standing still.

#include "message/editor_preview.h"

#include "console/console.h"
#include "simulator/sim_sign.h"

namespace gm::message {

namespace {

void stepNothing(std::uint8_t) {}

void replayOnResetSign(std::span<const std::uint8_t> bytes) {
    simulator::resetSimSign();
    for (std::uint8_t b : bytes) editorPreview.stepByte(b);
}

ReviewKey waitForReviewKey(std::span<const std::uint8_t>) {
    for (;;) {
        std::uint16_t key = console::readKey();  // Ctrl-C quits
        if (console::charOf(key) == console::Char::Esc) return ReviewKey::LEAVE;
        if (key == console::Key::F2) return ReviewKey::EDIT;
        if (key == console::Key::F4) return ReviewKey::RECREATE;
        if (key == console::Key::F9) return ReviewKey::SEND_IMMEDIATE;
        console::beepAndFlush();
    }
}

}  // namespace

EditorPreview defaultEditorPreview() {
    return {stepNothing, replayOnResetSign, waitForReviewKey};
}

EditorPreview editorPreview = defaultEditorPreview();

}  // namespace gm::message
