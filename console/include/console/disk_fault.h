#pragma once
// Why a save failed, as the host told it: DOS's codes are coarse ("access denied" stands for a
// write-protected folder, a folder in the file's place and a rename across disks alike).

#include <optional>
#include <string_view>

#include "platform/dos_types.h"

namespace gm::console {

// The reason, in the station's words (texts/disk_fault_texts.h), the host gave for the DOS file
// service that failed last, when that failure is the one reported as `error`; nullopt when the
// host said nothing that fits, and the caller says it in DOS terms.
std::optional<std::string_view> diskFaultReason(platform::DosError error);

}  // namespace gm::console
