// The start-up sequence, in its order.

#include "frame/startup.h"

#include "comm/sign_directory.h"
#include "config/config_record.h"
#include "config/configuration.h"
#include "config/init_communication.h"
#include "config/logo.h"
#include "config/module_locations.h"
#include "config/security_code.h"
#include "config/tick_service.h"
#include "console/console.h"
#include "console/program_state.h"
#include "frame/command_line.h"
#include "module_entries.h"
#include "pending_entries.h"
#include "platform/pc.h"
#include "store/loaders.h"
#include "texts/startup_texts.h"

namespace gm::frame {

namespace {

// These values index the numbered texts that printStartupProgress shows in diagnostic mode, so a
// code and its text must move together.
enum Progress : int {
    kResettingCtrlC = 1,
    kInitializingCommunication = 4,
    kClearingRamDisk = 5,
    kLoadingConfiguration = 6,
    kLoadingSignDirectory = 8,
    kSignDirectoryNotFound = 9,
    kLoadingUserGraphics = 10,
    kLoadingSequences = 11,
    kLoadingMessages = 12,
    kMouseNullVector = 15,
    kMouseIretVector = 16,
    kMouseActive = 17,
    kCheckingSecurity = 18,
};

constexpr std::uint8_t kIret = 0xCF;

// A serial port the host could not open is told among the progress notes, whatever the mode,
// and stays there until a key: the logo would cover it.
void showHostNotes() {
    const std::vector<std::string> notes = pc::takeHostNotes();
    for (const std::string& note : notes) {
        dos::writeString("\r\n$");
        for (char c : note) dos::writeChar(static_cast<std::uint8_t>(c));
    }
    if (notes.empty()) return;
    dos::writeString(data::HOST_NOTES_KEY_TEXT);
    console::readKey();
}

// From here on Ctrl-C leads to quitProgram; the value setBreakVector returns is kept in
// savedCtrlCVector.
void takeOverCtrlC() {
    savedCtrlCVector = pc::setBreakVector(&quitProgram);
    ctrlCHandlerInstalled = true;
}

// The flag is cleared first and set only for a driver, so both failing codes leave mousePresent
// clear.
void testMouseDriver() {
    mousePresent = kFlagClear;
    int code = mouseProgressCode(pc::mouseVector(), pc::mouseVectorByte());
    if (code == kMouseActive) mousePresent = kFlagSet;
    printStartupProgress(code);
}

}  // namespace

int mouseProgressCode(platform::FarPtr vector, std::uint8_t byteAtVector) {
    // Either half being 0 is enough: 0000:1234 and 1234:0000 both give 15, whatever the byte
    // argument holds.
    if (vector.offset == 0 || vector.segment == 0) return kMouseNullVector;
    // An IRET as the first instruction means the interrupt returns at once, so nothing there would
    // serve a mouse call.
    if (byteAtVector == kIret) return kMouseIretVector;
    return kMouseActive;
}

namespace {

// Steps up to the security check: the program as DOS loads it, its switches and handlers.
void admitOperator(std::string_view commandTail) {
    // The program as DOS loads it: every setting at its initial value.
    resetProgramState();
    restartStartupProgress();
    comm::signDirectory = comm::SignDirectory{};

    parseCommandLine(commandTail);
    bios::setDisplayPage(0);
    console::console.displayPage = 0;

    printStartupProgress(kResettingCtrlC);
    config::installTickService();
    takeOverCtrlC();

    printStartupProgress(kCheckingSecurity);
    config::checkSecurityCode();  // returns only when the operator is admitted
}

void loadStationMemory() {
    printStartupProgress(kClearingRamDisk);
    store::clearRamDisk();
    store::resetAllocationPosition();
    printStartupProgress(kLoadingSequences);
    store::loadSequences();
    printStartupProgress(kLoadingMessages);
    store::loadMessages();
    printStartupProgress(kLoadingUserGraphics);
    store::loadUserGraphics();

    printStartupProgress(kLoadingConfiguration);
    config::loadConfiguration();
}

}  // namespace

void runStartUp(std::string_view commandTail) {
    admitOperator(commandTail);
    testMouseDriver();
    if (isSet(diagnosticMode)) config::showModuleLocations(programModuleEntries());
    loadStationMemory();
    setUpLinkAndShowLogo();
}

void runStartUpWithoutLink(std::string_view commandTail) {
    admitOperator(commandTail);
    loadStationMemory();
}

void setUpLinkAndShowLogo() {
    printStartupProgress(kInitializingCommunication);
    initCommunication();
    showHostNotes();
    // Every link kind but 'S' reads the directory. A file that does not open only adds a progress
    // mark, and start-up goes on.
    if (config::configuration.linkKind != 'S') {
        printStartupProgress(kLoadingSignDirectory);
        if (!comm::loadSignDirectoryFile()) printStartupProgress(kSignDirectoryNotFound);
    }
    config::showLogo();
    // The key's value is dropped; without this wait, text mode would replace the logo at once.
    console::readKey();
    console::setTextMode();
}

}  // namespace gm::frame
