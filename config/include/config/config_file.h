#pragma once
// The configuration file .\MQ900.CFG: exactly the 208-byte record image, read over the record in
// memory and written whole.

#include <cstdint>
#include <string_view>

#include "config/config_record.h"
#include "platform/dos_types.h"

namespace gm::config {

inline constexpr std::string_view kConfigFileName = ".\\MQ900.CFG";

// Opens the file and reads up to 208 bytes over `record` (a short file overwrites only what it
// holds; nothing is validated). False when the file cannot be opened: `record` is untouched.
bool readConfigFile(ConfigRecord& record);

// How a save went. With ok() false the previous file is left as it was.
struct ConfigWriteResult {
    platform::DosError error = platform::DosError::None;  // of create, write or close
    bool diskFull = false;                                // write took fewer bytes than given
    bool ok() const { return error == platform::DosError::None && !diskFull; }
};

// Creates (or replaces) the file with normal attributes and writes the record's 208 bytes. The
// replacement takes effect only when every byte was written.
ConfigWriteResult writeConfigFile(const ConfigRecord& record);

}  // namespace gm::config
