// Loading the configuration at start-up and saving it from the screen.

#include "config/configuration.h"

#include <string>

#include "config/config_fields.h"
#include "config/config_file.h"
#include "config/config_record.h"
#include "config/dial_method.h"
#include "config/init_communication.h"
#include "console/console.h"
#include "console/disk_fault.h"
#include "console/program_state.h"
#include "data/config_screen.h"

namespace gm::config {

namespace {

std::string saveFailureText(const ConfigWriteResult& result) {
    std::string reason;
    if (result.diskFull) {
        reason = data::DISK_FULL_REASON;
    } else if (auto told = console::diskFaultReason(result.error)) {
        reason = *told;
    } else if (result.error == platform::DosError::WriteFault) {
        reason = data::DISK_FULL_REASON;
    } else if (result.error == platform::DosError::AccessDenied) {
        reason = data::ACCESS_DENIED_REASON;
    } else {
        reason = std::string(data::DOS_ERROR_REASON) +
                 std::to_string(platform::dosErrorCode(result.error));
    }
    return std::string(data::CONFIG_NOT_SAVED_TEXT) + reason +
           std::string(data::CONFIG_NOT_SAVED_TAIL);
}

}  // namespace

void loadConfiguration() {
    // The file overlays the program's defaults, also when a station is started a second time in
    // one process.
    configuration = ConfigRecord{};
    // Reset here because a loaded 'S' or unknown link kind does not set it, and a value from an
    // earlier start would survive.
    dialMethod = 'T';
    // True means only that the file opened. If the read then fails or finds nothing, the defaults
    // stand and the screen is not shown.
    if (readConfigFile(configuration)) {
        dialMethodFromLoaded(configuration);
        return;
    }
    console::printText(data::NO_CONFIG_FILE_TEXT);
    console::readKey();
    // Returns once the operator leaves the screen, saved or not; the record in memory is used from
    // here on either way.
    configurationScreen();
    console::setCursor(data::LOAD_CONTINUING_ROW, data::LOAD_CONTINUING_COLUMN);
    console::printText(data::LOAD_CONTINUING_TEXT);
}

bool saveConfiguration() {
    console::setCursor(data::CONFIG_MESSAGE_ROW, data::CONFIG_MESSAGE_COLUMN);
    console::printText(data::UPDATING_CONFIG_TEXT);
    const ConfigWriteResult result = writeConfigFile(configuration);
    // Leaving here skips the device setup and the dataChanged flag, though the edited values
    // remain in memory for another try.
    if (!result.ok()) {
        console::clearStatusLine();
        // The cursor is placed again because printing the progress text moved it.
        console::setCursor(data::CONFIG_MESSAGE_ROW, data::CONFIG_MESSAGE_COLUMN);
        console::printText(saveFailureText(result));
        console::beepAndFlush();
        return false;
    }
    // Runs only once the file is written, so the link is set up from settings that are also on
    // disk.
    initCommunication();
    dataChanged = kFlagSet;
    return true;
}

}  // namespace gm::config
