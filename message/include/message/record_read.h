#pragma once
// What a reader of a message record (the file, the stored copy) found.

#include <cstddef>

#include "platform/dos_types.h"

namespace gm::message {

enum class ReadStatus {
    Read,       // the record is in the buffer, 00h after it; `length` counts it
    DosFailed,  // the file could not be opened or read: `dosError`
    NoEndCode,  // no 80h within the first 480 bytes, or before the data ran out: not a record
};

struct RecordRead {
    ReadStatus status = ReadStatus::NoEndCode;
    std::size_t length = 0;  // bytes through the 80h when Read
    platform::DosError dosError = platform::DosError::None;
};

}  // namespace gm::message
