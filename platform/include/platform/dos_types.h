#pragma once
// Values of the DOS services: error codes, file attributes, search results, packed stamps.

#include <cstdint>
#include <string>
#include <utility>
#include <variant>

namespace gm::platform {

enum class DosError : std::uint16_t {
    None = 0,
    InvalidFunction = 1,
    FileNotFound = 2,
    PathNotFound = 3,
    TooManyOpenFiles = 4,
    AccessDenied = 5,
    InvalidHandle = 6,
    InvalidAccess = 12,
    InvalidDrive = 15,
    CurrentDirectory = 16,  // removing the current directory
    NoMoreFiles = 18,
    WriteFault = 29,
    ReadFault = 30,
    FileExists = 80,
};

// The error as DOS reports it in AX.
inline std::uint16_t dosErrorCode(DosError e) {
    return static_cast<std::uint16_t>(e);
}

// A DOS service's result: a value or the error code it returned with carry set.
template <class T>
class DosResult {
  public:
    DosResult(T value) : v_(std::move(value)) {}
    DosResult(DosError e) : v_(e) {}
    bool ok() const { return std::holds_alternative<T>(v_); }
    explicit operator bool() const { return ok(); }
    const T& value() const { return std::get<T>(v_); }
    T& value() { return std::get<T>(v_); }
    const T& operator*() const { return value(); }
    const T* operator->() const { return &value(); }
    DosError error() const { return ok() ? DosError::None : std::get<DosError>(v_); }

  private:
    std::variant<T, DosError> v_;
};

namespace FileAttr {
inline constexpr std::uint8_t kReadOnly = 0x01;
inline constexpr std::uint8_t kHidden = 0x02;
inline constexpr std::uint8_t kSystem = 0x04;
inline constexpr std::uint8_t kVolume = 0x08;
inline constexpr std::uint8_t kDirectory = 0x10;
inline constexpr std::uint8_t kArchive = 0x20;
}  // namespace FileAttr

enum class OpenMode : std::uint8_t { Read = 0, Write = 1, ReadWrite = 2 };
enum class SeekFrom : std::uint8_t { Start = 0, Current = 1, End = 2 };

// A host failure behind a DOS error: the host file or folder and the errno.
struct HostFault {
    std::string path;
    int error = 0;
};

// DOS packed time (hours << 11 | minutes << 5 | seconds / 2) and date
// ((year - 1980) << 9 | month << 5 | day).
struct FileStamp {
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    bool operator==(const FileStamp&) const = default;
};

// One directory entry found by find-first/find-next: what DOS puts in the DTA.
struct FoundFile {
    std::string name;  // upper-case 8.3 name, "NAME.EXT"
    std::uint8_t attributes = 0;
    FileStamp stamp;
    std::uint32_t size = 0;
};

struct DosDate {
    int year = 1980, month = 1, day = 1;
    int weekday = 0;  // 0 = Sunday (returned by get date only)
};

struct DosTime {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// A real-mode far address, as an interrupt vector holds it.
struct FarPtr {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
};

}  // namespace gm::platform
