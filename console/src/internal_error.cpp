// The internal error stop: the code's text and a value on a cleared screen, then the exit path.

#include "console/internal_error.h"

#include "console/console.h"
#include "console/program_state.h"
#include "texts/internal_error_texts.h"

namespace gm {

void internalError(int code, std::uint16_t value) {
    pc::noteInternalError(code);
    console::setTextMode();
    console::printHexWordAtTopLeft(value);
    console::printText(data::INTERNAL_ERROR_HEADING);
    bool known = code >= 1 && code <= static_cast<int>(data::INTERNAL_ERROR_TEXTS.size());
    console::printText(known ? data::INTERNAL_ERROR_TEXTS[static_cast<std::size_t>(code - 1)]
                             : data::UNKNOWN_INTERNAL_ERROR);
    console::printText(data::PROGRAM_TERMINATED);
    // Nothing is saved or closed: files already written stay as they are.
    hangUpLink();
    restoreVectorsAndExit(ExitStatus::kInternalError);
}

}  // namespace gm
