// The transition of each effect code, run while a message plays.

#include "config/config_record.h"
#include "data/message_codes.h"
#include "interpreter_steps.h"
#include "simulator/sign_effects.h"
#include "simulator/sign_lines.h"

namespace gm::message::steps {

namespace {

// The model is a character in the configuration, so it is compared with '4' and not with the
// number 4.
constexpr char BIRCH_MODEL = '4';

}  // namespace

// Runs only the transition. Marking the panel closed and holding it are left to the callers.
void runEffect(std::uint8_t code) {
    using namespace simulator;
    // The callers set panelClosed only after this returns, so here it still tells whether the
    // panel was open when the code came. Setting it earlier would make spread and dissolve treat
    // new content as old.
    const bool contentPending = interpreter.panelClosed == kFlagClear;
    switch (code) {
        case data::EFFECT_SCROLL_UP: effectScrollUp(); break;
        case data::EFFECT_SCROLL_DOWN: effectScrollDown(); break;
        case data::EFFECT_WIPE_IN: effectWipeIn(); break;
        case data::EFFECT_WIPE_OUT: effectWipeOut(); break;
        case data::EFFECT_DOUBLE_WIPE: effectDoubleWipe(); break;
        case data::EFFECT_WIPE_UP: effectWipeUp(); break;
        case data::EFFECT_WIPE_DOWN: effectWipeDown(); break;
        case data::EFFECT_SHUTTER: effectShutter(); break;
        case data::EFFECT_FLASH: effectFlash(); break;
        case data::EFFECT_TYPE_ON: effectTypeOn(); break;
        case data::SHOW_FLUSH_LEFT: showFlushLeft(); break;
        case data::SHOW_FLUSH_RIGHT: showFlushRight(); break;
        case data::EFFECT_BURST: effectBurst(); break;
        case data::EFFECT_SPREAD:
            // On this model the spread code runs a variant of the burst, and contentPending has no
            // effect.
            if (config::configuration.signModel == BIRCH_MODEL)
                effectBurst(true);
            else
                effectSpread(contentPending);
            break;
        case data::EFFECT_SPARKLE: effectSparkle(); break;
        case data::EFFECT_DISSOLVE: effectDissolve(contentPending); break;
        // A code with no transition of its own just takes the line back to its start.
        default: rewindLine(); break;
    }
}

}  // namespace gm::message::steps
