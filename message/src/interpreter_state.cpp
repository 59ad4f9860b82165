/*
 * Ties an interpreter to its renderer for its lifetime: the constructor registers it as reset
 * listener, and a sign reset then comes back through signReset to resetInterpreter. Two helpers
 * build message bytes for the play mode and the preview of a user graphic.
 */
#include "data/message_codes.h"
#include "interpreter_steps.h"

namespace gm::message {

Interpreter::Interpreter(simulator::SignRenderer& signRenderer) : renderer(signRenderer) {
    renderer.resetListener = this;
}

Interpreter::~Interpreter() {
    // A later interpreter may have taken the slot, and its registration must stay.
    if (renderer.resetListener == this) renderer.resetListener = nullptr;
}

void Interpreter::signReset() {
    resetInterpreter(*this);
}

void resetInterpreter(Interpreter& in) {
    in.state.previousCode = data::END_OF_MESSAGE;
    in.state.panelClosed = kFlagClear;
}

std::uint8_t playMode(const Interpreter& in) {
    // Speed 0 means panel mode; speed 3 gives TRAVEL_SPEED_1 + 2.
    int speed = in.renderer.state.travelSpeed;
    return speed == 0 ? data::PANEL_MODE
                      : static_cast<std::uint8_t>(data::TRAVEL_SPEED_1 + speed - 1);
}

std::array<std::uint8_t, 7> graphicPreviewRecord(int number) {
    // User graphics are stored from 101 on, so number 7 becomes 107 and the digits 1, 0, 7.
    int picture = 100 + number;
    return {data::PANEL_MODE,
            data::PICTURE_OPEN,
            static_cast<std::uint8_t>('0' + picture / 100 % 10),
            static_cast<std::uint8_t>('0' + picture / 10 % 10),
            static_cast<std::uint8_t>('0' + picture % 10),
            data::END_OF_PANEL,
            data::END_OF_MESSAGE};
}

}  // namespace gm::message
