// Record files: paths, delete, write, packed stamps and loading a written file back.

#include "store/record_files.h"

#include <algorithm>

#include "console/internal_error.h"
#include "store/ramdisk.h"
#include "store_notices.h"
#include "store_texts/store_texts.h"

namespace gm::store {

// Builds record file paths, deletes and writes the files, packs time and date stamps, and loads a
// written file into the RAM disk. saveRecord sets the order: an old file of another name is
// deleted, the new one written, a cleared entry stamped, and the entry's chain then filled from
// that same path. Failures in writing or reading end in a notice that does not return, so the code
// after each check can count on success.
RecordPath::RecordPath(std::string_view directory, std::string_view fileName) {
    auto put = [&](std::string_view part) {
        // One byte is held back for the closing zero, so a path too long for the buffer is cut
        // silently.
        std::size_t n = std::min(part.size(), text_.size() - 1 - length_);
        std::copy_n(part.begin(), n, text_.begin() + static_cast<std::ptrdiff_t>(length_));
        length_ += n;
    };
    put(directory);
    put("\\");
    put(fileName);
    text_[length_] = '\0';
}

RecordPath buildRecordPath(std::string_view directory, const DirectoryEntry& e) {
    return RecordPath(directory, entryFileName(e));
}

void deleteRecordFile(std::string_view path) {
    dos::DosError e = dos::remove(path);
    if (e != dos::DosError::None)
        internalError(InternalError::kExistingFileNotFound, platform::dosErrorCode(e));
}

void writeRecordFile(std::string_view path, std::span<const std::uint8_t> bytes) {
    auto handle = dos::create(path, 0);
    if (!handle)
        showDiskErrorAndQuit(data::DISK_OPEN_ERROR_TEXT, platform::dosErrorCode(handle.error()));
    auto written = dos::write(*handle, bytes);
    // A failed or short write is abandoned, never closed into place: the old file stays whole.
    if (!written || *written < bytes.size()) {
        dos::abandon(*handle);
        // A failed write has an error code to show; a short one has none, so the count of bytes
        // written is shown.
        if (!written)
            showDiskErrorAndQuit(data::DISK_WRITE_ERROR_TEXT,
                                 platform::dosErrorCode(written.error()));
        showDiskErrorAndQuit(data::DISK_FULL_ERROR_TEXT, *written);
    }
    dos::DosError closed = dos::close(*handle);
    if (closed != dos::DosError::None)
        showDiskErrorAndQuit(data::DISK_CLOSE_ERROR_TEXT, platform::dosErrorCode(closed));
}

std::uint16_t packTime(const dos::DosTime& t) {
    // Seconds are kept in steps of two, so an odd one is lost: 13:45:31 gives 26624 + 1440 + 15 =
    // 6DAFh.
    return static_cast<std::uint16_t>(t.hour * 2048 + t.minute * 32 + t.second / 2);
}

std::uint16_t packDate(const dos::DosDate& d) {
    // Year 1992, month 3, day 15 gives 6144 + 96 + 15 = 186Fh; a year before 1980 would wrap.
    return static_cast<std::uint16_t>((d.year - 1980) * 512 + d.month * 32 + d.day);
}

std::uint16_t packDosTime() {
    return packTime(dos::getTime());
}
std::uint16_t packDosDate() {
    return packDate(dos::getDate());
}

bool reloadRecord(DirectoryEntry& e, std::string_view path) {
    auto handle = dos::open(path, dos::OpenMode::Read);
    if (!handle)
        showDiskErrorAndQuit(data::DISK_OPEN_ERROR_TEXT, platform::dosErrorCode(handle.error()));
    ramDisk.resetAllocationPosition();
    ChainResult r = ramDisk.writeChainFromFile(*handle, e.firstBlock);
    if (r == ChainResult::Stored) return true;
    // The chain is freed before the entry is cleared, because clearing loses its first block.
    ramDisk.freeChain(e);
    e = DirectoryEntry{};
    dos::close(*handle);
    if (r == ChainResult::ReadFailed)
        showDiskErrorAndQuit(data::DISK_OPEN_ERROR_TEXT,
                             platform::dosErrorCode(dos::DosError::ReadFault));
    showRamDiskEnd(data::RAMDISK_END_MESSAGE_KIND);
    return false;
}

}  // namespace gm::store
