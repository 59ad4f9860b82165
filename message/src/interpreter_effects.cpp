// The transition of each effect code, run while a message plays.

#include "config/config_record.h"
#include "data/message_codes.h"
#include "interpreter_steps.h"
#include "simulator/sign_effects.h"
#include "simulator/sign_lines.h"

namespace gm::message::steps {

namespace {

// A character, not the number 4, because signModel is compared with it directly.
constexpr char BIRCH_MODEL = '4';

}  // namespace

// Runs the transition for one code and returns nothing. The two flush codes are handled here
// beside the effects, although byCode sends them through showFlush.
void runEffect(Interpreter& in, std::uint8_t code) {
    using namespace simulator;
    // Read before the switch, so the effect gets the panel flag as it stood on entry. Just spread
    // and dissolve use it.
    const bool contentPending = in.state.panelClosed == kFlagClear;
    switch (code) {
        case data::EFFECT_SCROLL_UP: effectScrollUp(in.renderer); break;
        case data::EFFECT_SCROLL_DOWN: effectScrollDown(in.renderer); break;
        case data::EFFECT_WIPE_IN: effectWipeIn(in.renderer); break;
        case data::EFFECT_WIPE_OUT: effectWipeOut(in.renderer); break;
        case data::EFFECT_DOUBLE_WIPE: effectDoubleWipe(in.renderer); break;
        case data::EFFECT_WIPE_UP: effectWipeUp(in.renderer); break;
        case data::EFFECT_WIPE_DOWN: effectWipeDown(in.renderer); break;
        case data::EFFECT_SHUTTER: effectShutter(in.renderer); break;
        case data::EFFECT_FLASH: effectFlash(in.renderer); break;
        case data::EFFECT_TYPE_ON: effectTypeOn(in.renderer); break;
        case data::SHOW_FLUSH_LEFT: showFlushLeft(in.renderer); break;
        case data::SHOW_FLUSH_RIGHT: showFlushRight(in.renderer); break;
        case data::EFFECT_BURST: effectBurst(in.renderer); break;
        case data::EFFECT_SPREAD:
            // On this model the spread code plays as a burst with its extra argument set, and the
            // pending flag is not passed on. The plain burst code above calls the same function
            // without that argument.
            if (in.renderer.config.signModel == BIRCH_MODEL)
                effectBurst(in.renderer, true);
            else
                effectSpread(in.renderer, contentPending);
            break;
        case data::EFFECT_SPARKLE: effectSparkle(in.renderer); break;
        case data::EFFECT_DISSOLVE: effectDissolve(in.renderer, contentPending); break;
        // A code with no transition of its own just returns the write position to the start of the
        // line.
        default: rewindLine(in.renderer); break;
    }
}

}  // namespace gm::message::steps
