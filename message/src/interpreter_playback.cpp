// The tail after every byte, and playback of a whole buffer in a loop.

#include "console/console.h"
#include "data/message_codes.h"
#include "interpreter_steps.h"
#include "platform/pc.h"
#include "simulator/sign_screen.h"
#include "simulator/sim_sign.h"

namespace gm::message {

namespace {

// The keys that end playback, by mode; nullopt for a key that is refused.
std::optional<PlaybackExit> exitForKey(EditorMode mode, std::uint16_t key) {
    using console::Key::F2;
    using console::Key::F4;
    using console::Key::F9;
    bool escape = console::charOf(key) == console::Char::Esc;
    if (escape) return PlaybackExit::LEAVE;
    if (key == F2) return PlaybackExit::EDIT;
    if (mode == EditorMode::REVIEW) {
        if (key == F4) return PlaybackExit::RECREATE;
        if (key == F9) return PlaybackExit::SEND_IMMEDIATE;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PlaybackExit> steps::tail(Interpreter& in, std::uint8_t byte) {
    if (byte != data::PICTURE_CLOSE && byte != data::PICTURE_CLOSE_ALT &&
        byte != data::PICTURE_SEPARATOR)
        in.state.previousCode = byte;
    if (!steps::playback(in)) return std::nullopt;
    if (!in.renderer.host.peekKey()) return std::nullopt;
    std::uint16_t key = in.renderer.host.takeKey();
    if (console::charOf(key) == console::Char::CtrlC) quitProgram();
    std::optional<PlaybackExit> exit = exitForKey(in.mode(), key);
    if (!exit) console::beepAndFlush();
    return exit;
}

PlaybackExit playMessage(Interpreter& in, std::span<const std::uint8_t> buffer, int passes) {
    // Outside playback no key is read, so one pass is all there can be.
    if (!steps::playback(in)) {
        simulator::resetSimSign(in.renderer);
        for (std::uint8_t byte : buffer) {
            interpretByte(in, byte);
            if (byte == data::END_OF_MESSAGE) break;
        }
        return PlaybackExit::LEAVE;
    }
    for (int pass = 1;; ++pass) {
        if (std::optional<PlaybackExit> exit = playPass(in, buffer)) return *exit;
        if (pass == passes) return PlaybackExit::LEAVE;
    }
}

std::optional<PlaybackExit> playPass(Interpreter& in, std::span<const std::uint8_t> buffer) {
    simulator::resetSimSign(in.renderer);
    bool ended = false;
    for (std::uint8_t byte : buffer) {
        if (std::optional<PlaybackExit> exit = interpretByte(in, byte)) return exit;
        if (byte == data::END_OF_MESSAGE) {
            ended = true;
            break;
        }
    }
    // A buffer without its end code ends where the buffer does.
    if (!ended)
        if (std::optional<PlaybackExit> exit = interpretByte(in, data::END_OF_MESSAGE)) return exit;
    // The last panel stays until its hold is over and the next pass shows its first panel.
    simulator::showFrame(in.renderer);
    return std::nullopt;
}

}  // namespace gm::message
