#include "console/disk_fault.h"

#include <algorithm>

#include "platform/dos_files.h"
#include "platform/pc.h"
#include "texts/disk_fault_texts.h"

namespace gm::console {

std::optional<std::string_view> diskFaultReason(platform::DosError error) {
    const std::optional<platform::HostFault> fault = pc::lastFileFault();
    // A fault of another service than the one that failed is no account of it.
    if (!fault || platform::dosErrorOf(fault->error) != error) return std::nullopt;
    const auto& reasons = data::DISK_FAULT_REASONS;
    auto it = std::find_if(reasons.begin(), reasons.end(), [&](const data::DiskFaultReason& r) {
        return r.hostError == fault->error;
    });
    if (it == reasons.end()) return std::nullopt;
    return it->reason;
}

}  // namespace gm::console
