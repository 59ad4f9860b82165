/*
 * Builds the paths of message files and reads such a file into a fixed buffer, with the end code
 * alone deciding how long the record is.
 */
#include "message/message_file.h"

#include <algorithm>

#include "platform/pc.h"

namespace gm::message {

namespace {
constexpr std::string_view kMessageDirectory = ".\\MESSAGE\\";
}

std::string messageFileName(std::string_view name) {
    std::string file(name);
    file += MESSAGE_FILE_EXTENSION;
    return file;
}

std::string messageFilePath(std::string_view name) {
    std::string path(kMessageDirectory);
    path += messageFileName(name);
    return path;
}

// Without an end code the length is 0 and the result is empty.
std::span<const std::uint8_t> recordBytes(std::span<const std::uint8_t> buffer) {
    return buffer.first(messageRecordLength(buffer));
}

RecordRead readMessageFile(std::string_view path, MessageBuffer& into) {
    into.fill(0x00);
    auto handle = dos::open(path, dos::OpenMode::Read);
    if (!handle) return {ReadStatus::DosFailed, 0, handle.error()};
    // One read of 480 bytes: a record is never longer, and what follows its 80h is ignored.
    auto got = dos::read(*handle, into);
    // Closed before the result is looked at, so a failed read does not leave the handle open.
    dos::close(*handle);
    if (!got) {
        into.fill(0x00);
        return {ReadStatus::DosFailed, 0, got.error()};
    }
    std::size_t length = messageRecordLength(std::span(into).first(*got));
    // Clears what follows the record: with the end code at index 29 the length is 30, and
    // everything from index 30 on becomes zero. Without an end code the bytes read stay in the
    // buffer, though the reported length is 0.
    std::fill(into.begin() + static_cast<std::ptrdiff_t>(length ? length : *got), into.end(), 0x00);
    if (length == 0) return {ReadStatus::NoEndCode, 0, platform::DosError::None};
    return {ReadStatus::Read, length, platform::DosError::None};
}

}  // namespace gm::message
