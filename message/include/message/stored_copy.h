#pragma once
// The stored copy of a message: its record in a chain of RAMDISK blocks, 123 record bytes a block
// (block bytes 1-123), the chain starting at the message table entry's firstBlock.

#include "message/message_record.h"
#include "message/record_read.h"
#include "store/directory_entry.h"

namespace gm::message {

// Copies the stored copy of `entry` into `into`: from byte 1 of the first block, on to the next
// block after byte 123, through the first 80h. Read leaves the record and 00h after it. When the
// chain ends or breaks (a free block, a stray link) or 480 bytes pass before an 80h, NoEndCode
// leaves the bytes copied and 00h after them. The store is not changed.
RecordRead readStoredCopy(const store::DirectoryEntry& entry, MessageBuffer& into);

}  // namespace gm::message
