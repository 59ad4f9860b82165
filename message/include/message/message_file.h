#pragma once
// The message file: .\MESSAGE\NAME.MSG holds the record exactly, mode code through end code. It
// carries no header, checksum or version; the name is the file name, the date and time are the
// file's stamp. A file whose bytes run past the first 80h is read as if it ended there.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "message/message_record.h"
#include "message/record_read.h"

namespace gm::message {

inline constexpr std::string_view MESSAGE_FILE_EXTENSION = ".MSG";

// "NAME.MSG" for a message name.
std::string messageFileName(std::string_view name);
// ".\MESSAGE\NAME.MSG", relative to the program's current directory.
std::string messageFilePath(std::string_view name);

// The record's bytes in `buffer`: through its first 80h, or empty when it has none.
std::span<const std::uint8_t> recordBytes(std::span<const std::uint8_t> buffer);

// Reads the message file at `path` into `into`: Read leaves the record and 00h after it,
// NoEndCode the bytes read and 00h after them, DosFailed 00h throughout. The file is closed.
RecordRead readMessageFile(std::string_view path, MessageBuffer& into);

}  // namespace gm::message
