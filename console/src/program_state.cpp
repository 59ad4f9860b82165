/*
 * Puts the shared program flags and console state back to their defaults.
 */
#include "console/program_state.h"

#include "console/console.h"

namespace gm {

void resetProgramState() {
    programFlags = ProgramFlags{};
    console::console = console::ConsoleState{};
}

}  // namespace gm
