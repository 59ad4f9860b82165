#pragma once
// The DOS file services over host folders. Names are 8.3 and upper case on the DOS side; host
// files are found without regard to case (a `message/hello.msg` copied from a floppy is
// `HELLO.MSG`). Drive letters map to host folders; paths never leave the folder of their drive.
//
// Files made with create() are written beside their target and put in its place when closed, so a
// replaced file is never left half-written, even when the process is killed mid-write. When a
// write to such a file failed, close() discards it (returning WriteFault) and the old file stays.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/dos_types.h"

namespace gm::platform {

// Case-insensitive DOS wildcard match of an 8.3 name against a pattern with "?" and "*", the way
// DOS matches: name and extension are compared separately, padded with blanks; "*" fills the rest
// of its part with "?"; "?" also matches a blank. A pattern without "." matches no extension.
bool dosWildcardMatch(std::string_view pattern, std::string_view name);

// The upper-case 8.3 form of one path component, or nullopt when it is not a valid DOS name
// (a part too long, a character DOS refuses, more than one dot). `allowWildcards` admits ? and *.
std::optional<std::string> dosNameOf(std::string_view component, bool allowWildcards = false);

// The short names DOS shows for host names that are not 8.3 (`dosNameOf` refuses them):
// "Lat15-Fixed16.psf.gz" is "LAT15-~1.PSF", from the name up to its first dot and the first three
// characters after it, with the lowest "~N" not in `taken` nor given to a name before it. Names
// are numbered in byte order of the host names, so a folder shows the same aliases every time.
// Returns (host name, alias) pairs in that order.
std::vector<std::pair<std::string, std::string>> shortAliases(std::vector<std::string> hostNames,
                                                              const std::set<std::string>& taken);

// The host name of the file a DOS create of `dosName` (an upper-case 8.3 name) writes until it is
// closed: ".~N022.MSG.tmp" for N022.MSG. A save killed before the rename leaves it behind.
inline constexpr std::string_view kTemporaryPrefix = ".~";
inline constexpr std::string_view kTemporarySuffix = ".tmp";
std::string temporaryNameFor(std::string_view dosName);

// The list of DOS attributes kept in each folder that has files with any, and the temporary
// file it is written through.
inline constexpr std::string_view kAttributeListName = ".dosattr";
std::string attributeListTemporaryName();

// Syncs `folder` itself, so that a rename done in it lasts a crash of the machine.
void syncFolder(const std::filesystem::path& folder);

// The DOS error a host errno is reported as.
DosError dosErrorOf(int hostError);

// Packs and unpacks DOS stamps from naive station seconds (seconds since 1970-01-01 00:00 of the
// station's own local time).
FileStamp packStamp(std::int64_t stationSeconds);
std::int64_t unpackStamp(FileStamp stamp);

struct DriveMap {
    std::filesystem::path root;                    // the current drive (C:)
    std::map<char, std::filesystem::path> others;  // 'B' -> folder, ...
};

class DosFiles {
  public:
    // `startDirectory` must lie inside `drives.root`; it becomes the current directory.
    DosFiles(DriveMap drives, const std::filesystem::path& startDirectory);
    ~DosFiles();
    DosFiles(const DosFiles&) = delete;
    DosFiles& operator=(const DosFiles&) = delete;

    // Station clock for file stamps: naive station seconds now. A file the program writes is
    // stamped with it, kept on the host as that local time; a host file's stamp is read as it is.
    std::function<std::int64_t()> stationNow;

    DosError changeDirectory(std::string_view path);
    // The current directory of the current drive, "\" or "\MESSAGE".
    std::string currentDirectory() const;
    DosError makeDirectory(std::string_view path);

    // Creates or truncates (DOS 3Ch). `attributes` may hold read-only and hidden.
    // Hidden or system files are made owner-only on the host (mode 0600).
    DosResult<std::uint16_t> create(std::string_view path, std::uint8_t attributes = 0);
    DosResult<std::uint16_t> open(std::string_view path, OpenMode mode);
    DosResult<std::uint16_t> read(std::uint16_t handle, std::span<std::uint8_t> into);
    DosResult<std::uint16_t> write(std::uint16_t handle, std::span<const std::uint8_t> bytes);
    DosResult<std::uint32_t> seek(std::uint16_t handle, std::int32_t offset, SeekFrom from);
    DosError close(std::uint16_t handle);
    // Closes a file made with create() without putting it in place: the old file stays.
    DosError abandon(std::uint16_t handle);
    DosResult<FileStamp> fileStamp(std::uint16_t handle) const;
    DosError setFileStamp(std::uint16_t handle, FileStamp stamp);

    DosError remove(std::string_view path);
    DosError rename(std::string_view from, std::string_view to);
    DosResult<std::uint8_t> attributes(std::string_view path) const;
    // A file made hidden or system becomes owner-only on the host, as create() makes it.
    DosError setAttributes(std::string_view path, std::uint8_t attributes);

    // Find-first/find-next (DOS 4Eh/4Fh). `attributeMask` admits hidden, system and directory
    // entries besides ordinary files. Entries come in name order. The search state lives in the
    // DTA, here one per DosFiles, as with a program that keeps the default DTA.
    DosResult<FoundFile> findFirst(std::string_view pattern, std::uint8_t attributeMask);
    DosResult<FoundFile> findNext();

    // Host path a DOS path resolves to (for front-ends and tests), or the DOS error.
    DosResult<std::filesystem::path> hostPath(std::string_view path) const;

    int openFileCount() const;

    // What the host said when a service last failed for a reason of the host's (a failed open,
    // write, sync or rename, a folder where a file was wanted): DOS's codes are coarse, "access
    // denied" stands for a dozen causes, and this names the file and the real one.
    const std::optional<HostFault>& lastFault() const { return lastFault_; }

    // For tests: makes close() stop after writing the temporary file and before putting it in
    // place, as if the process had been killed there.
    bool simulateCrashBeforeCommit = false;
    // For tests: makes the next write fail as a full disk does.
    bool simulateWriteFailure = false;
    // For tests: makes the next sync of a created file fail with this errno (EIO: a failing disk).
    int simulateSyncError = 0;

  private:
    struct Resolved {
        std::filesystem::path folder;                   // existing host folder holding the entry
        std::string dosName;                            // upper-case 8.3 name of the last component
        std::optional<std::filesystem::path> existing;  // host path when the entry exists
    };
    struct OpenFile;
    struct Folder {
        std::filesystem::path host;      // the host folder, reached through any links on the way
        std::vector<std::string> names;  // its DOS names below the drive's root
        bool currentDrive = true;
    };

    // The folder and DOS name of `path`; `existing` is left unset.
    DosResult<Resolved> resolveName(std::string_view path, bool wildcardsInLast = false) const;
    // The same with the entry looked up.
    DosResult<Resolved> resolve(std::string_view path) const;
    DosResult<Folder> walkFolder(std::string_view path) const;
    DosResult<std::filesystem::path> resolveFolder(std::string_view path) const;
    std::uint8_t storedAttributes(const std::filesystem::path& host) const;
    // Keeps `attributes` for `host` in the list beside it; an error leaves the old list whole.
    DosError storeAttributes(const std::filesystem::path& host, std::uint8_t attributes);
    // Records the host's `error` about `host` as the last fault; returns its DOS error.
    DosError noteFault(const std::filesystem::path& host, int error) const;
    FileStamp stampOf(const std::filesystem::path& host) const;
    void setHostStamp(const std::filesystem::path& host, std::int64_t stationSeconds) const;
    OpenFile* file(std::uint16_t handle) const;
    DosError refusedOpen(const std::filesystem::path& host, OpenMode mode, int error);
    DosResult<std::uint16_t> checkOpened(int fd, const std::filesystem::path& host, OpenMode mode);
    DosResult<std::uint32_t> seekAhead(OpenFile& f, std::int32_t offset, SeekFrom from);
    // What other handles of the file `writer` writes hold ahead is no longer the file.
    void changedThrough(const OpenFile& writer);
    // close() of a created file: puts it in place of its target, or discards it.
    DosError commit(OpenFile& f);
    // The program's stamp, or the station's time now, onto a written file's host stamp.
    void applyStamp(const OpenFile& f) const;
    DosResult<std::uint16_t> allocateHandle();

    DriveMap drives_;
    std::vector<std::string> cwd_;  // components below the root, DOS names
    std::array<std::unique_ptr<OpenFile>, 20> handles_;
    std::vector<FoundFile> search_;
    std::size_t searchAt_ = 0;
    mutable std::optional<HostFault> lastFault_;
};

}  // namespace gm::platform
