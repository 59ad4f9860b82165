#pragma once
// Record files of the working directories: paths, delete, write, the packed stamps, loading a
// just-written file back into the store, and the shared save of messages and sequences.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/pc.h"
#include "store/directory_entry.h"

namespace gm::store {

// Working directories, relative to the program's current directory.
inline constexpr std::string_view MESSAGE_DIRECTORY = ".\\MESSAGE";
inline constexpr std::string_view SEQUENCE_DIRECTORY = ".\\SEQUENCE";
inline constexpr std::string_view PICTURE_DIRECTORY = ".\\pictures";

// A record file's path: the directory, "\" and the entry's file name.
class RecordPath {
  public:
    RecordPath() = default;
    RecordPath(std::string_view directory, std::string_view fileName);
    std::string_view view() const { return {text_.data(), length_}; }
    operator std::string_view() const { return view(); }

  private:
    std::array<char, 64> text_{};  // NUL-terminated
    std::size_t length_ = 0;
};

RecordPath buildRecordPath(std::string_view directory, const DirectoryEntry& e);

// DOS delete; a failure is internal error 2 with the DOS error code (does not return then).
void deleteRecordFile(std::string_view path);

// Writes `bytes` as the whole file at `path`. The file is replaced in one step when it is closed,
// so a save cut short leaves the old file or the new one, never a part. When the create, the
// write or the close fails, or fewer bytes are written, the disk-error screen is shown and the
// program ends through quitProgram (does not return then).
void writeRecordFile(std::string_view path, std::span<const std::uint8_t> bytes);

// DOS packed forms: hour * 2048 + minute * 32 + second / 2; (year - 1980) * 512 + month * 32 + day.
std::uint16_t packTime(const dos::DosTime& t);
std::uint16_t packDate(const dos::DosDate& d);
// The same of the station's clock now.
std::uint16_t packDosTime();
std::uint16_t packDosDate();

// Loads the file just written at `path` into fresh blocks from the start of the store, chained
// from the entry's firstBlock. When the store is full the blocks taken are freed, the entry made
// free and the RAMDISK error shown with its wait; then false. A file that cannot be opened or read
// back ends the program through the disk-error screen.
bool reloadRecord(DirectoryEntry& e, std::string_view path);

enum class RecordKind { Message, Sequence };

// The shared save of a message or sequence record under `fileName` ("NAME.MSG", "$ON_0800.S01"),
// after the caller's own checks (capacity, a free entry). `replaced`, when given, is the entry of
// the older version in the same table; its file is overwritten in place when the name is the same
// (deleted first otherwise), then its blocks and entry are freed. The new entry gets the time and
// date of now (sequences: date high byte 78h), the sort key, the name and the current-entry mark;
// the record is loaded back from the file and the table sorted, which places directoryCursor on
// it. Returns the entry at its sorted place, or nullptr when the store was full (already shown).
// No free entry is internal error 3.
DirectoryEntry* saveRecord(RecordKind kind, std::string_view fileName,
                           std::span<const std::uint8_t> bytes, DirectoryEntry* replaced = nullptr);

}  // namespace gm::store
