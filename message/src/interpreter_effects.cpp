// The transitions of the effect codes. Until the scrolls, wipes, flashes and reveals are built,
// every effect shows the new panel at once and leaves both line sets holding it, so that the
// steps around an effect already run in their final order.

#include "interpreter_steps.h"
#include "simulator/sign_lines.h"
#include "simulator/sign_screen.h"

namespace gm::message::steps {

void runEffect(std::uint8_t /*code*/) {
    using namespace simulator;
    saveLines();
    renderAllLines(LineSource::LINE_BUFFERS);
    showFrame();
    rewindLine();
}

}  // namespace gm::message::steps
