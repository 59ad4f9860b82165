#pragma once
// Why a file could not be saved, in the station's words, by what the host reported: the reason
// in "Cannot write .\MQ900.CFG (REASON) - configuration NOT saved." and the sign directory's
// note. At most 15 characters each, the room the configuration screen's message line leaves.

#include <array>
#include <string_view>

namespace gm::data {

struct DiskFaultReason {
    int hostError;  // errno
    std::string_view reason;
};

inline constexpr std::size_t kMostDiskFaultReason = 15;

extern const std::array<DiskFaultReason, 13> DISK_FAULT_REASONS;

}  // namespace gm::data
