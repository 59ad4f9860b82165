#pragma once
// The built-in virtual line: what stands behind a serial port when its setting is `virtual`. Either
// a Hayes modem whose calls reach virtual signs by the dialled digits, or, when the station sends
// SYN before any AT, a sign wired directly to the port.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/settings.h"
#include "platform/uart.h"

namespace gm::sign {

// Host settings: `virtual_signs` and the [virtual_line] table.
struct VirtualLineSettings {
    std::filesystem::path signsFolder;  // where each virtual sign keeps its memory
    // Numbers as dialled or as written ("555-1234"): only their digits count.
    std::vector<std::string> busyNumbers, unansweredNumbers;
    // Faults of single signs, by number: the sign takes the call and never answers; NAKs every
    // block; the call drops after dropAfterBytes (kDropNumbersAfter when 0) bytes from the
    // station; every reply is kBabbleBytes of text without BEL.
    std::vector<std::string> silentNumbers, nakNumbers, dropNumbers, babblingNumbers;
    int rings = 1;            // rings before a sign answers
    bool noDialtone = false;  // the modem finds no dial tone on the line

    // Fault injection, 0 = off.
    int nakFirstTries = 0;       // every block is NAKed on its first N tries
    int nakEveryNthBlock = 0;    // every Nth block of a frame is NAKed on its first try
    int noiseBeforeReplies = 0;  // N random bytes before each reply (never ACK NAK BEL CR SYN)
    int dropAfterBytes = 0;      // the line drops after N bytes from the station in one connection
    int slowReplyMs = 0;         // each reply of a sign starts this much later
    // Seconds a sign's clock is set off at each CL: every sign's, and signs' own by number.
    std::int64_t clockErrorSeconds = 0;
    std::map<int, std::int64_t> clockErrors;

    // Naive seconds of the station's local time (seconds since 1970-01-01 00:00 local); a sign's
    // clock is kept as an offset from it. Empty: the host's local time.
    std::function<std::int64_t()> stationSeconds;
    // The station's number (1-20) of the dialled sign of this name (dialledSignName), 0 when none
    // is known. Empty: dialled signs do not know their numbers. Cabled signs know theirs.
    std::function<int(const std::string& signName)> signNumberOfName;
};

// The virtual line's settings from the host settings; `virtual_signs` is taken relative to the
// station folder. `stationSeconds` is left for the caller to point at the machine's clock.
VirtualLineSettings virtualLineSettings(const platform::HostSettings&,
                                        const std::filesystem::path& stationFolder);

inline constexpr int kDropNumbersAfter = 200;
inline constexpr std::size_t kBabbleBytes = 100'000;

// True when `numbers` holds `number` (only digits count).
bool numberListed(const std::vector<std::string>& numbers, const std::string& number);

class VirtualSign;
enum class FarEnd;

// The digits of a telephone number as the exchange gets them (0-9, * and #).
std::string dialledDigits(const std::string& number);
// The name of the sign a number reaches, which is also its folder under `signsFolder`: the
// dialled digits, * as S and # as H ("none" without digits). Cabled signs are "direct-1" and
// "direct-2".
std::string dialledSignName(const std::string& number);

// All virtual signs of one run, by number; shared by every virtual port. A sign is made on first
// use and reads its memory from its folder under `signsFolder`.
class VirtualSignNetwork {
  public:
    explicit VirtualSignNetwork(VirtualLineSettings);
    ~VirtualSignNetwork();
    VirtualSignNetwork(const VirtualSignNetwork&) = delete;
    VirtualSignNetwork& operator=(const VirtualSignNetwork&) = delete;

    const VirtualLineSettings& settings() const { return settings_; }
    // The sign reached by dialling `digits` (only its digits count).
    VirtualSign& dialled(const std::string& number);
    // A cabled sign: 1 behind the station's primary port, 2 behind its secondary one.
    VirtualSign& direct(int signNumber);
    // How the line to `number` behaves under the settings: busy, unanswered, no dial tone.
    FarEnd line(const std::string& number) const;
    // Station's naive local seconds now.
    std::int64_t stationSeconds() const;
    // The station's number of a sign (1-20), 0 when it is not known.
    int signNumber(const VirtualSign&) const;
    // The seconds a CL sets the sign's clock off.
    std::int64_t clockError(const VirtualSign&) const;

  private:
    VirtualSign& byName(const std::string& name);

    VirtualLineSettings settings_;
    struct Signs;
    std::unique_ptr<Signs> signs_;
};

// The far end of one UART port: a Hayes modem whose calls reach the network's signs by the
// dialled digits; or, when the station sends SYN before any AT, the directly wired sign
// `directSign`. The station's port selection expects sign 1 behind its primary port (2F8h, or
// 3F8h with /1) and sign 2 behind its secondary port (3E8h).
std::unique_ptr<platform::LinkBackend> makeVirtualLine(VirtualSignNetwork&, int directSign);

}  // namespace gm::sign
