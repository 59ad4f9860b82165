/*
 * Sets the interpreter's starting state, turns the current travel speed back into its mode code
 * and builds a small message that shows one picture.
 */
#include "data/message_codes.h"
#include "interpreter_steps.h"
#include "simulator/renderer_state.h"
#include "simulator/sim_sign.h"

namespace gm::message {

// The panel starts open, so an end of panel before any content takes the full path.
void resetInterpreter() {
    interpreter.previousCode = data::END_OF_MESSAGE;
    interpreter.panelClosed = kFlagClear;
}

std::uint8_t playMode() {
    int speed = simulator::renderer.travelSpeed;
    return speed == 0 ? data::PANEL_MODE
                      : static_cast<std::uint8_t>(data::TRAVEL_SPEED_1 + speed - 1);
}

std::array<std::uint8_t, 7> graphicPreviewRecord(int number) {
    // Numbers above 100 select user graphics: graphic 7 becomes 107 and is written as '1', '0',
    // '7'.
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
