/*
 * Pairs errno values with short reasons for a failed save; several codes share one reason.
 */
#include "texts/disk_fault_texts.h"

#include <cerrno>

namespace gm::data {

// "write-protected" fills the 15-character limit exactly, so no reason may be longer.
const std::array<DiskFaultReason, 13> DISK_FAULT_REASONS = {{
    {ENOSPC, "disk full"},
    {EDQUOT, "disk full"},
    {EFBIG, "disk full"},
    {EIO, "disk I/O error"},
    {EXDEV, "across disks"},
    {EBUSY, "file in use"},
    {EISDIR, "is a folder"},
    {EACCES, "write-protected"},
    {EPERM, "write-protected"},
    {EROFS, "write-protected"},
    {ENOENT, "folder missing"},
    {ENOTDIR, "folder missing"},
    {ELOOP, "link loop"},
}};

}  // namespace gm::data
