#pragma once
// Records taken from the RAMDISK for framing.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/directory_entry.h"

namespace gm::comm {

// A message record from its first byte up to and including its end code 80h (at most 480
// bytes); the bytes the chain holds when it has no end code.
std::vector<std::uint8_t> messageRecordBytes(const store::DirectoryEntry& e);
// A sequence record up to and including its terminating 00h; a sequence without data is the 00h
// alone.
std::vector<std::uint8_t> sequenceRecordBytes(const store::DirectoryEntry& e);
// The message names of a sequence record, in order.
std::vector<std::string> sequenceNames(const std::vector<std::uint8_t>& record);
// The place of the message named `name` in the message table.
std::optional<std::size_t> findMessage(std::string_view name);
// A user graphic's column data (frames x width x ((height + 1) / 8) bytes) from its chain.
std::vector<std::uint8_t> graphicColumns(const store::GraphicEntry& e);
// The first 18 bytes of an entry as stored.
std::span<const std::uint8_t, 18> frameHeader(const store::DirectoryEntry& e);

}  // namespace gm::comm
