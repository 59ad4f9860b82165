// The program's exits. Every way out after start-up took over the timer-tick and Ctrl-C vectors
// passes through restoreVectorsAndExit.

#include "console/console.h"
#include "console/program_state.h"

namespace gm {

namespace {

[[noreturn]] void leave(int status) {
    console::setTextMode();
    hangUpLink();
    restoreVectorsAndExit(status);
}

}  // namespace

void quitProgram() {
    leave(ExitStatus::kQuit);
}

void quitAfterDiskError() {
    pc::noteDiskError();
    pc::noteFileFault("stopped on a disk error");
    leave(ExitStatus::kDiskError);
}

void restoreVectorsAndExit(int status) {
    if (tickServiceInstalled) {
        pc::setTickVector(savedTickVector);
        tickServiceInstalled = false;
    }
    if (ctrlCHandlerInstalled) {
        pc::setBreakVector(savedCtrlCVector);
        ctrlCHandlerInstalled = false;
    }
    dos::terminate(status);
}

}  // namespace gm
