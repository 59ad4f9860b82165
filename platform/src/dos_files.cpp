// DOS file services over host folders.

#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "dos_host_entries.h"
#include "read_ahead.h"

namespace gm::platform {

namespace fs = std::filesystem;

namespace {

constexpr std::uint16_t kFirstFileHandle = 5;  // 0-4 are the standard devices
// Bounds of a read-ahead block.
constexpr std::size_t kSmallestReadAhead = 4096, kLargestReadAhead = 64 * 1024;
// What the attribute list keeps of a file (read-only is the host's permission); a list written
// elsewhere may say more, never a folder or a volume label of a file.
constexpr std::uint8_t kListedAttributes =
    FileAttr::kHidden | FileAttr::kSystem | FileAttr::kArchive;

}  // namespace

DosError dosErrorOf(int e) {
    switch (e) {
        case ENOENT: return DosError::FileNotFound;
        case ENOTDIR: return DosError::PathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
        case EISDIR:
        case ENOTEMPTY:
        case EEXIST: return DosError::AccessDenied;
        case EMFILE:
        case ENFILE: return DosError::TooManyOpenFiles;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
        case EIO: return DosError::WriteFault;
        default: return DosError::AccessDenied;
    }
}

namespace {

// Seconds to add to UTC for host local time at the moment `t`, daylight saving included: 3600 for
// a host one hour ahead. stampOf adds it and setHostStamp subtracts it, so both must keep using
// the same rule.
std::int64_t hostUtcOffset(std::time_t t) {
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm.tm_gmtoff;
}

// A host modification time as the DOS stamp of the station's local time.
FileStamp stampOfTime(std::time_t t) {
    return packStamp(static_cast<std::int64_t>(t) + hostUtcOffset(t));
}

// A folder the station may not write into: the host's write bit for the owner is clear. Checked
// by us so that the rule holds for every user, root included.
bool folderReadOnly(const fs::path& folder) {
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

// What a host entry is, links followed, as far as DOS asks: one stat for both questions.
struct HostKind {
    bool folder = false;
    bool readOnlyFile = false;  // a file the owner's write bit is clear on
};

HostKind kindOf(const struct stat& st) {
    return {S_ISDIR(st.st_mode), S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)};
}

HostKind kindOf(const fs::path& host) {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return {};
    return kindOf(st);
}

// Keeps empty parts so that resolveFolder can tell a leading or trailing separator from a doubled
// one: `\A\` gives "", "A", "", and an empty path gives one empty part.
std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

}  // namespace

void syncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// An open file owns its descriptor and, until it is put in place, its temporary file: whatever
// way the file ends, neither is left behind.
struct DosFiles::OpenFile {
    int fd = -1;
    fs::path target;               // where the file lives (or will, once committed)
    std::optional<fs::path> temp;  // set for created files, written until close
    OpenMode mode = OpenMode::Read;
    std::uint8_t createAttributes = 0;
    bool written = false;
    bool failed = false;             // a write failed: a created file is never put in place
    std::optional<FileStamp> stamp;  // set explicitly by the program
    // The host file an opened file is (device and inode), to tell its readers when it changes.
    std::optional<std::pair<dev_t, ino_t>> hostFile;
    // A regular file open for reading only reads ahead, from its own position.
    std::optional<ReadAhead> ahead;
    off_t position = 0;

    OpenFile(int descriptor, fs::path where, std::optional<fs::path> temporary, OpenMode how,
             std::uint8_t attributes, bool created)
        : fd(descriptor),
          target(std::move(where)),
          temp(std::move(temporary)),
          mode(how),
          createAttributes(attributes),
          written(created) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        closeDescriptor();
        if (temp) ::unlink(temp->c_str());
    }
    // The descriptor closed; 0, or the errno of a failed close.
    int closeDescriptor() {
        int result = fd >= 0 && ::close(fd) != 0 ? errno : 0;
        fd = -1;
        return result;
    }
};

namespace {

// The DOS names of the folders from `root` down to `folder`, taken from the names alone (a
// folder reached through a link keeps the link's name), or nullopt when `folder` is not inside
// `root`.
std::optional<std::vector<std::string>> dosFoldersBelow(const fs::path& root,
                                                        const fs::path& folder) {
    fs::path rel = folder.lexically_relative(root);
    if (rel.empty()) return std::nullopt;
    std::vector<std::string> out;
    fs::path at = root;
    for (const auto& part : rel) {
        std::string s = part.string();
        if (s == "." || s.empty()) continue;
        if (s == "..") return std::nullopt;
        auto dos = dosNameOf(s);
        if (!dos) {
            // A long name: its alias in the folder above.
            for (const auto& [alias, host] : dosEntries(at))
                if (host.filename() == part) dos = alias;
            if (!dos) return std::nullopt;
        }
        out.push_back(*dos);
        at /= part;
    }
    return out;
}

}  // namespace

DosFiles::DosFiles(DriveMap drives, const fs::path& startDirectory) : drives_(std::move(drives)) {
    std::error_code ec;
    fs::path given = fs::absolute(drives_.root, ec).lexically_normal();
    fs::path root = fs::weakly_canonical(drives_.root, ec);
    drives_.root = root;
    // The start folder as named first; only when that does not lie inside the root, as the links
    // on the way resolve.
    auto below = dosFoldersBelow(given, fs::absolute(startDirectory, ec).lexically_normal());
    if (!below) below = dosFoldersBelow(root, fs::weakly_canonical(startDirectory, ec));
    if (below) cwd_ = std::move(*below);
}

DosError DosFiles::noteFault(const fs::path& host, int error) const {
    lastFault_ = HostFault{host.string(), error};
    return dosErrorOf(error);
}

// Open files close with their handles.
DosFiles::~DosFiles() = default;

DosResult<DosFiles::Folder> DosFiles::walkFolder(std::string_view path) const {
    Folder out;
    if (path.size() >= 2 && path[1] == ':') {
        char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(path[0])));
        path.remove_prefix(2);
        if (letter != 'C') {
            auto it = drives_.others.find(letter);
            if (it == drives_.others.end()) return DosError::InvalidDrive;
            out.host = it->second;
            out.currentDrive = false;
        }
    }
    if (out.currentDrive) out.host = drives_.root;
    std::vector<std::string> parts = splitPath(path);
    bool absolute = !path.empty() && (path[0] == '\\' || path[0] == '/');
    if (!absolute && out.currentDrive) out.names = cwd_;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p.empty()) {
            if (i == 0 || i + 1 == parts.size()) continue;  // leading or trailing separator
            return DosError::PathNotFound;
        }
        if (p == ".") continue;
        // ".." goes up the DOS names, never to the host folder above a link's target.
        if (p == "..") {
            if (out.names.empty()) return DosError::PathNotFound;
            out.names.pop_back();
            continue;
        }
        auto dos = dosNameOf(p);
        if (!dos) return DosError::PathNotFound;
        out.names.push_back(*dos);
    }
    for (const std::string& d : out.names) {
        auto entry = findEntry(out.host, d);
        int why = entry ? folderError(*entry) : ENOENT;
        if (why != 0) {
            noteFault(entry ? entry->path : out.host / d, why);
            return DosError::PathNotFound;
        }
        out.host = std::move(entry->path);
    }
    return out;
}

DosResult<fs::path> DosFiles::resolveFolder(std::string_view path) const {
    auto folder = walkFolder(path);
    if (!folder) return folder.error();
    return folder->host;
}

DosResult<DosFiles::Resolved> DosFiles::resolveName(std::string_view path,
                                                    bool wildcardsInLast) const {
    std::size_t cut = path.find_last_of("\\/");
    std::string_view folderPart, last;
    if (cut == std::string_view::npos) {
        if (path.size() >= 2 && path[1] == ':') {
            folderPart = path.substr(0, 2);
            last = path.substr(2);
        } else {
            last = path;
        }
    } else {
        folderPart = path.substr(0, cut + 1);
        last = path.substr(cut + 1);
    }
    auto folder = resolveFolder(folderPart);
    if (!folder) return folder.error();
    auto dos = dosNameOf(last, wildcardsInLast);
    if (!dos) return last.empty() ? DosError::FileNotFound : DosError::PathNotFound;
    return Resolved{*folder, *dos, std::nullopt};
}

DosResult<DosFiles::Resolved> DosFiles::resolve(std::string_view path) const {
    auto r = resolveName(path);
    if (!r) return r.error();
    if (auto entry = findEntry(r->folder, r->dosName)) r.value().existing = std::move(entry->path);
    return r;
}

DosResult<fs::path> DosFiles::hostPath(std::string_view path) const {
    auto r = resolve(path);
    if (!r) return r.error();
    return r->existing ? *r->existing : r->folder / r->dosName;
}

DosError DosFiles::changeDirectory(std::string_view path) {
    auto folder = walkFolder(path);
    if (!folder) return folder.error();
    // Other drives keep their root as current directory.
    if (folder->currentDrive) cwd_ = std::move(folder->names);
    return DosError::None;
}

std::string DosFiles::currentDirectory() const {
    std::string out;
    for (const auto& c : cwd_) out += "\\" + c;
    return out.empty() ? "\\" : out;
}

DosError DosFiles::makeDirectory(std::string_view path) {
    auto r = resolve(path);
    if (!r) return r.error();
    if (r->existing) return noteFault(*r->existing, EEXIST);
    if (folderReadOnly(r->folder)) return noteFault(r->folder, EROFS);
    std::error_code ec;
    fs::create_directory(r->folder / r->dosName, ec);
    return ec ? noteFault(r->folder / r->dosName, ec.value()) : DosError::None;
}

DosFiles::OpenFile* DosFiles::file(std::uint16_t handle) const {
    if (handle >= handles_.size()) return nullptr;
    return handles_[handle].get();
}

// Finds the lowest free slot but does not reserve it: the caller takes it by storing its OpenFile,
// so a host open that fails in between costs no handle.
DosResult<std::uint16_t> DosFiles::allocateHandle() {
    for (std::uint16_t h = kFirstFileHandle; h < handles_.size(); ++h)
        if (!handles_[h]) return h;
    return DosError::TooManyOpenFiles;
}

int DosFiles::openFileCount() const {
    return static_cast<int>(std::count_if(handles_.begin(), handles_.end(),
                                          [](const auto& f) { return f != nullptr; }));
}

DosResult<std::uint16_t> DosFiles::create(std::string_view path, std::uint8_t attributes) {
    auto r = resolve(path);
    if (!r) return r.error();
    HostKind kind = r->existing ? kindOf(*r->existing) : HostKind{};
    if (kind.folder) return noteFault(*r->existing, EISDIR);
    if (kind.readOnlyFile) return noteFault(*r->existing, EACCES);
    if (folderReadOnly(r->folder)) return noteFault(r->folder, EROFS);
    auto handle = allocateHandle();
    if (!handle) return handle.error();
    fs::path target = r->existing ? *r->existing : r->folder / r->dosName;
    fs::path temp = r->folder / temporaryNameFor(r->dosName);
    // Hidden and system files are the station's own (the security code): no other host user reads
    // them.
    mode_t hostMode = (attributes & (FileAttr::kHidden | FileAttr::kSystem)) ? 0600 : 0644;
    int fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, hostMode);
    if (fd < 0) return noteFault(target, errno);
    handles_[*handle] = std::make_unique<OpenFile>(
        fd, target, temp, OpenMode::ReadWrite,
        static_cast<std::uint8_t>(attributes &
                                  (FileAttr::kReadOnly | FileAttr::kHidden | FileAttr::kSystem)),
        true);
    return *handle;
}

DosResult<std::uint16_t> DosFiles::open(std::string_view path, OpenMode mode) {
    auto r = resolveName(path);
    if (!r) return r.error();
    int flags = mode == OpenMode::Read ? O_RDONLY : mode == OpenMode::Write ? O_WRONLY : O_RDWR;
    OpenedEntry e = openEntry(r->folder, r->dosName, flags | O_CLOEXEC);
    if (!e.path) {
        noteFault(r->folder / r->dosName, ENOENT);
        return DosError::FileNotFound;
    }
    if (e.fd < 0) return refusedOpen(*e.path, mode, e.error);
    auto handle = checkOpened(e.fd, *e.path, mode);
    if (!handle) {
        ::close(e.fd);
        return handle.error();
    }
    return *handle;
}

// Why an entry that is there did not open, as the checks before an open would have said.
DosError DosFiles::refusedOpen(const fs::path& host, OpenMode mode, int error) {
    HostKind kind = kindOf(host);
    if (kind.folder) return noteFault(host, EISDIR);
    if (mode != OpenMode::Read && kind.readOnlyFile) return noteFault(host, EACCES);
    if (!allocateHandle()) return DosError::TooManyOpenFiles;
    return noteFault(host, error);
}

// An opened descriptor checked as DOS would (a folder or a read-only file refuses writes for every
// user, root included) and given a handle.
DosResult<std::uint16_t> DosFiles::checkOpened(int fd, const fs::path& host, OpenMode mode) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return noteFault(host, errno);
    HostKind kind = kindOf(st);
    if (kind.folder) return noteFault(host, EISDIR);
    if (mode != OpenMode::Read && kind.readOnlyFile) return noteFault(host, EACCES);
    auto handle = allocateHandle();
    if (!handle) return handle.error();
    auto f = std::make_unique<OpenFile>(fd, host, std::nullopt, mode, 0, false);
    f->hostFile = std::pair{st.st_dev, st.st_ino};
    // Record files are small: a block a little larger than the file reads it whole and sees its
    // end, so the reads that follow need no host read at all.
    if (mode == OpenMode::Read && S_ISREG(st.st_mode))
        f->ahead.emplace(std::clamp<std::size_t>(static_cast<std::size_t>(st.st_size) + 1,
                                                 kSmallestReadAhead, kLargestReadAhead));
    handles_[*handle] = std::move(f);
    return *handle;
}

DosResult<std::uint16_t> DosFiles::read(std::uint16_t handle, std::span<std::uint8_t> into) {
    OpenFile* f = file(handle);
    if (!f) return DosError::InvalidHandle;
    if (f->mode == OpenMode::Write) return DosError::AccessDenied;
    std::size_t want = std::min<std::size_t>(into.size(), 0xFFFF), got = 0;
    if (f->ahead) {
        long n = f->ahead->read(f->fd, f->position, into.first(want));
        if (n < 0) {
            noteFault(f->target, static_cast<int>(-n));
            return DosError::ReadFault;
        }
        f->position += n;
        return static_cast<std::uint16_t>(n);
    }
    while (got < want) {
        ssize_t n = ::read(f->fd, into.data() + got, want - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            noteFault(f->target, errno);
            return DosError::ReadFault;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::uint16_t>(got);
}

void DosFiles::changedThrough(const OpenFile& writer) {
    if (!writer.hostFile) return;
    for (auto& other : handles_)
        if (other && other.get() != &writer && other->ahead && other->hostFile == writer.hostFile)
            other->ahead->forget();
}

DosResult<std::uint16_t> DosFiles::write(std::uint16_t handle,
                                         std::span<const std::uint8_t> bytes) {
    OpenFile* f = file(handle);
    if (!f) return DosError::InvalidHandle;
    if (f->mode == OpenMode::Read) return DosError::AccessDenied;
    std::size_t want = std::min<std::size_t>(bytes.size(), 0xFFFF), put = 0;
    changedThrough(*f);
    if (simulateWriteFailure) {
        simulateWriteFailure = false;
        f->failed = true;
        return noteFault(f->target, ENOSPC);
    }
    if (want == 0) {
        // A write of no bytes truncates the file at the current position.
        off_t at = ::lseek(f->fd, 0, SEEK_CUR);
        if (at < 0 || ::ftruncate(f->fd, at) != 0) {
            f->failed = true;
            noteFault(f->target, errno);
            return DosError::WriteFault;
        }
    }
    while (put < want) {
        ssize_t n = ::write(f->fd, bytes.data() + put, want - put);
        if (n < 0) {
            if (errno == EINTR) continue;
            f->failed = true;
            return noteFault(f->target, errno);
        }
        put += static_cast<std::size_t>(n);
    }
    f->written = true;
    return static_cast<std::uint16_t>(put);
}

DosResult<std::uint32_t> DosFiles::seek(std::uint16_t handle, std::int32_t offset, SeekFrom from) {
    OpenFile* f = file(handle);
    if (!f) return DosError::InvalidHandle;
    if (f->ahead) return seekAhead(*f, offset, from);
    int whence = from == SeekFrom::Start     ? SEEK_SET
                 : from == SeekFrom::Current ? SEEK_CUR
                                             : SEEK_END;
    off_t at = ::lseek(f->fd, offset, whence);
    if (at < 0) return DosError::InvalidFunction;
    return static_cast<std::uint32_t>(at);
}

// A file that reads ahead keeps its own position: only a seek from the end asks the host, for
// the size the file has now.
DosResult<std::uint32_t> DosFiles::seekAhead(OpenFile& f, std::int32_t offset, SeekFrom from) {
    off_t base = f.position;
    if (from == SeekFrom::Start) base = 0;
    if (from == SeekFrom::End) {
        struct stat st {};
        if (::fstat(f.fd, &st) != 0) return DosError::InvalidFunction;
        base = st.st_size;
    }
    off_t at = base + offset;
    if (at < 0) return DosError::InvalidFunction;
    f.position = at;
    return static_cast<std::uint32_t>(at);
}

DosError DosFiles::close(std::uint16_t handle) {
    if (!file(handle)) return DosError::InvalidHandle;
    // The entry leaves the table first, so the handle is free again whatever the outcome, and the
    // destructor removes a temporary file that is still held.
    std::unique_ptr<OpenFile> f = std::move(handles_[handle]);
    DosError result = DosError::None;
    if (f->temp)
        result = commit(*f);
    else
        f->closeDescriptor();
    // The stamp comes last because it is set by path: before the rename the target would still be
    // the old file, or none.
    if (result == DosError::None && f->written) applyStamp(*f);
    return result;
}

DosError DosFiles::commit(OpenFile& f) {
    DosError result = DosError::None;
    if (f.failed) {
        result = DosError::WriteFault;  // the write's own fault is already noted
    } else if (simulateSyncError != 0 || ::fsync(f.fd) != 0) {
        noteFault(f.target, simulateSyncError != 0 ? std::exchange(simulateSyncError, 0) : errno);
        result = DosError::WriteFault;
    }
    f.closeDescriptor();
    if (simulateCrashBeforeCommit) {
        f.temp.reset();  // left on disk, as a killed process leaves it
        return DosError::None;
    }
    if (result != DosError::None) return result;  // the temporary file goes with `f`
    if (::rename(f.temp->c_str(), f.target.c_str()) != 0) return noteFault(f.target, errno);
    f.temp.reset();
    syncFolder(f.target.parent_path());
    // The file is in place; attributes it was made with (hidden for the code file) that cannot be
    // kept are a failure of the save all the same.
    DosError kept = storeAttributes(
        f.target, static_cast<std::uint8_t>(f.createAttributes | FileAttr::kArchive));
    return f.createAttributes != 0 ? kept : DosError::None;
}

void DosFiles::applyStamp(const OpenFile& f) const {
    if (f.stamp)
        setHostStamp(f.target, unpackStamp(*f.stamp));
    else if (stationNow)
        setHostStamp(f.target, stationNow());
}

// For a created file, `failed` makes commit stop with WriteFault before the rename, so that result
// from close is the expected one and becomes None. A file opened in place is just closed and keeps
// what was written.
DosError DosFiles::abandon(std::uint16_t handle) {
    OpenFile* f = file(handle);
    if (!f) return DosError::InvalidHandle;
    if (!f->temp) return close(handle);
    f->failed = true;
    return close(handle) == DosError::WriteFault ? DosError::None : DosError::WriteFault;
}

// Host stamps hold the station's time as the host's local time, whatever the clock offset: a DOS
// machine keeps stamps absolute, so a stamp reads back as what was written.
void DosFiles::setHostStamp(const fs::path& host, std::int64_t stationSeconds) const {
    // With the host one hour ahead of UTC, station time 7200 is stored as 3600, and stampOf adds
    // the hour back.
    std::int64_t epoch = stationSeconds - hostUtcOffset(static_cast<std::time_t>(stationSeconds));
    struct timespec times[2];
    times[0].tv_sec = static_cast<time_t>(epoch);
    times[0].tv_nsec = 0;
    times[1] = times[0];
    ::utimensat(AT_FDCWD, host.c_str(), times, 0);
}

FileStamp DosFiles::stampOf(const fs::path& host) const {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) return {};
    return stampOfTime(st.st_mtime);
}

// A stamp set by the program comes first, as it is not on disk before close. A created file then
// gives the station's present time, since its target may be missing or old; other files give the
// host's stamp.
DosResult<FileStamp> DosFiles::fileStamp(std::uint16_t handle) const {
    OpenFile* f = file(handle);
    if (!f) return DosError::InvalidHandle;
    if (f->stamp) return *f->stamp;
    if (f->temp) return stationNow ? packStamp(stationNow()) : FileStamp{};
    return stampOf(f->target);
}

DosError DosFiles::setFileStamp(std::uint16_t handle, FileStamp stamp) {
    OpenFile* f = file(handle);
    if (!f) return DosError::InvalidHandle;
    f->stamp = stamp;
    f->written = true;  // applied at close
    return DosError::None;
}

DosError DosFiles::remove(std::string_view path) {
    auto r = resolve(path);
    if (!r) return r.error();
    if (!r->existing) return DosError::FileNotFound;
    HostKind kind = kindOf(*r->existing);
    if (kind.folder) return noteFault(*r->existing, EISDIR);
    if (kind.readOnlyFile) return noteFault(*r->existing, EACCES);
    if (folderReadOnly(r->folder)) return noteFault(r->folder, EROFS);
    if (::unlink(r->existing->c_str()) != 0) return noteFault(*r->existing, errno);
    storeAttributes(*r->existing, FileAttr::kArchive);
    return DosError::None;
}

DosError DosFiles::rename(std::string_view from, std::string_view to) {
    auto a = resolve(from);
    if (!a) return a.error();
    if (!a->existing) return DosError::FileNotFound;
    auto b = resolve(to);
    if (!b) return b.error();
    // DOS never renames onto an existing name.
    if (b->existing) return noteFault(*b->existing, EEXIST);
    if (folderReadOnly(a->folder)) return noteFault(a->folder, EROFS);
    if (folderReadOnly(b->folder)) return noteFault(b->folder, EROFS);
    std::uint8_t attrs = storedAttributes(*a->existing);
    fs::path target = b->folder / b->dosName;
    // A folder linked in from another file system cannot take the file: EXDEV, noted as such.
    if (::rename(a->existing->c_str(), target.c_str()) != 0) return noteFault(target, errno);
    storeAttributes(*a->existing, FileAttr::kArchive);
    return storeAttributes(target, attrs);
}

namespace {

using AttributeRows = std::vector<std::pair<std::string, unsigned>>;

// The list's rows, "HOSTNAME BITS" with the bits in hex; a host name may hold blanks.
AttributeRows readAttributeList(const fs::path& list) {
    AttributeRows rows;
    std::ifstream in(list);
    std::string line;
    while (std::getline(in, line)) {
        std::size_t cut = line.rfind(' ');
        if (cut == std::string::npos || cut == 0) continue;
        unsigned value = 0;
        std::istringstream bits(line.substr(cut + 1));
        if (bits >> std::hex >> value) rows.emplace_back(line.substr(0, cut), value);
    }
    return rows;
}

// Writes the list as every save is written: whole into a temporary file, synced, renamed over
// the old list and the folder synced. Returns 0 or the errno of the step that failed, when the
// old list is left as it was.
int writeAttributeList(const fs::path& list, const AttributeRows& rows) {
    std::string text;
    for (const auto& [name, value] : rows) {
        std::ostringstream row;
        row << name << ' ' << std::hex << value << '\n';
        text += row.str();
    }
    fs::path temp = list.parent_path() / attributeListTemporaryName();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    int error = 0;
    for (std::size_t put = 0; put < text.size() && !error;) {
        ssize_t n = ::write(fd, text.data() + put, text.size() - put);
        if (n < 0 && errno != EINTR) error = errno;
        if (n > 0) put += static_cast<std::size_t>(n);
    }
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), list.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        return error;
    }
    syncFolder(list.parent_path());
    return 0;
}

// Hidden, system and archive bits live in a small list beside the files; read-only is the host's
// write permission, so that host tools see it too. `st` is the file's own stat.
std::uint8_t listedAttributes(const AttributeRows& rows, const std::string& hostName,
                              const struct stat& st) {
    std::uint8_t attrs = FileAttr::kArchive;
    for (const auto& [name, value] : rows)
        if (name == hostName) attrs = static_cast<std::uint8_t>(value) & kListedAttributes;
    if (kindOf(st).readOnlyFile) attrs |= FileAttr::kReadOnly;
    return attrs;
}

// The attributes of the file `host` whose stat is `st`.
std::uint8_t fileAttributes(const fs::path& host, const struct stat& st) {
    return listedAttributes(readAttributeList(host.parent_path() / kAttributeListName),
                            host.filename().string(), st);
}

}  // namespace

std::uint8_t DosFiles::storedAttributes(const fs::path& host) const {
    struct stat st {};
    if (::stat(host.c_str(), &st) != 0) st.st_mode = 0;
    return fileAttributes(host, st);
}

DosError DosFiles::storeAttributes(const fs::path& host, std::uint8_t attributes) {
    fs::path list = host.parent_path() / kAttributeListName;
    std::string wanted = host.filename().string();
    AttributeRows rows = readAttributeList(list);
    const std::size_t before = rows.size();
    std::erase_if(rows, [&](const auto& row) { return row.first == wanted; });
    bool changed = rows.size() != before;
    std::error_code ec;
    bool exists = fs::exists(host, ec);
    std::uint8_t kept = attributes & static_cast<std::uint8_t>(~FileAttr::kReadOnly);
    if (exists && kept != FileAttr::kArchive) {
        rows.emplace_back(wanted, kept);
        changed = true;
    }
    if (rows.empty()) {
        fs::remove(list, ec);
    } else if (changed) {
        if (int error = writeAttributeList(list, rows)) return noteFault(list, error);
    }
    if (exists) {
        struct stat st {};
        if (::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
            mode_t mode = st.st_mode & 07777;
            mode = (attributes & FileAttr::kReadOnly) ? (mode & ~static_cast<mode_t>(0222))
                                                      : (mode | S_IWUSR);
            // Hidden and system files are the station's own (the security code): no other host
            // user reads them, whoever made them.
            if (attributes & (FileAttr::kHidden | FileAttr::kSystem))
                mode &= ~static_cast<mode_t>(077);
            if (::chmod(host.c_str(), mode) != 0) return noteFault(host, errno);
        }
    }
    return DosError::None;
}

DosResult<std::uint8_t> DosFiles::attributes(std::string_view path) const {
    auto r = resolve(path);
    if (!r) return r.error();
    if (!r->existing) return DosError::FileNotFound;
    struct stat st {};
    if (::stat(r->existing->c_str(), &st) != 0) st.st_mode = 0;
    if (S_ISDIR(st.st_mode)) return FileAttr::kDirectory;
    return fileAttributes(*r->existing, st);
}

DosError DosFiles::setAttributes(std::string_view path, std::uint8_t attributes) {
    auto r = resolve(path);
    if (!r) return r.error();
    if (!r->existing) return DosError::FileNotFound;
    if (kindOf(*r->existing).folder) return noteFault(*r->existing, EISDIR);
    if (attributes & (FileAttr::kVolume | FileAttr::kDirectory)) return DosError::AccessDenied;
    return storeAttributes(*r->existing, attributes);
}

DosResult<FoundFile> DosFiles::findFirst(std::string_view pattern, std::uint8_t attributeMask) {
    search_.clear();
    searchAt_ = 0;
    auto r = resolveName(pattern, true);
    if (!r) return r.error();
    std::optional<AttributeRows> listed;  // the folder's list, read for the first file found
    for (const auto& [dos, host] : dosEntries(r->folder)) {
        if (!dosWildcardMatch(r->dosName, dos)) continue;
        struct stat st {};
        if (::stat(host.c_str(), &st) != 0) continue;
        FoundFile found;
        found.name = dos;
        if (S_ISDIR(st.st_mode)) {
            if (!(attributeMask & FileAttr::kDirectory)) continue;
            found.attributes = FileAttr::kDirectory;
        } else if (S_ISREG(st.st_mode)) {
            if (!listed) listed = readAttributeList(r->folder / kAttributeListName);
            found.attributes = listedAttributes(*listed, host.filename().string(), st);
            std::uint8_t special = found.attributes & (FileAttr::kHidden | FileAttr::kSystem);
            if (special & ~attributeMask) continue;
            found.size = static_cast<std::uint32_t>(st.st_size);
        } else {
            continue;
        }
        found.stamp = stampOfTime(st.st_mtime);
        search_.push_back(std::move(found));
    }
    if (search_.empty()) return DosError::NoMoreFiles;
    return search_[searchAt_++];
}

DosResult<FoundFile> DosFiles::findNext() {
    // The index stays put after the last match, so further calls keep giving NoMoreFiles.
    if (searchAt_ >= search_.size()) return DosError::NoMoreFiles;
    return search_[searchAt_++];
}

}  // namespace gm::platform
