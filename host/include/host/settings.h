#pragma once
// Host settings: what maps the DOS program onto this machine. One TOML file, glowmarquee.toml in
// the station folder; every key may also be given on the command line as --key=value (dashes and
// underscores alike). The DOS program itself never sees these.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm::platform {

inline constexpr const char* kSettingsFileName = "glowmarquee.toml";

struct HostSettings {
    std::string frontend = "auto";  // auto | sdl | tty | headless
    int scale = 2;                  // window scale, 1-8
    std::string root = ".";         // folder behind the root of the current drive
    std::string driveA;             // folder behind A: ("" = no drive A:)
    std::string driveB = "B";       // folder behind B: (libraries and fonts)
    // What stands behind each serial port: "virtual" (the built-in sign), "none", a device path
    // such as /dev/ttyUSB0, tcp:HOST:PORT or rfc2217:HOST:PORT (see link_backends.h).
    std::string port3F8 = "virtual";
    std::string port2F8 = "virtual";
    std::string port3E8 = "virtual";
    std::string logoNotice = "GLOWMARQUEE message programming station";
    std::int64_t clockOffsetSeconds = 0;  // station clock minus host clock
    std::string masterCodeHash;           // Argon2id hash of the master security code
    std::string camera = "none";          // frame grabber: none, PNG file, folder, /dev/video*
    int linkTimeoutSeconds = 60;          // a link wait ends this long after it began (0: never)
    int signTimeoutSeconds = 900;         // --update: a sign not done this long fails (0: never)
    std::string trace;                    // protocol trace file ("" = none)
    std::string virtualSigns = "signs";   // folder where the virtual signs keep their memory

    // The [virtual_line] table: how calls on the built-in virtual line go, and faults its signs
    // show on purpose (0 = none).
    struct VirtualLine {
        std::vector<std::string> busyNumbers, unansweredNumbers;
        std::vector<std::string> silentNumbers, nakNumbers, dropNumbers, babblingNumbers;
        int rings = 1;
        bool noDialtone = false;
        int nakFirstTries = 0, nakEveryNthBlock = 0, noiseBeforeReplies = 0, dropAfterBytes = 0,
            slowReplyMs = 0;
        // Seconds each CL sets a virtual sign's clock off: every sign's, and the [clock_errors]
        // table's by sign number (1-20).
        int clockErrorSeconds = 0;
        std::map<int, int> clockErrors;
    } virtualLine;

    // The [broker] table: the MQTT broker of a fleet (glowmarquee --agent, --publish,
    // --fleet-status). The password is read from password_file, never given as a value.
    std::string brokerHost = "localhost";
    int brokerPort = 1883;
    std::string brokerUsername, brokerPasswordFile, brokerTlsCa, brokerClientId;
    std::string brokerTopicPrefix = "glowmarquee";
    // The [agent] table: the signs a line agent serves ("1-8").
    std::string agentSigns;

    // Folders resolved against the station folder.
    std::filesystem::path resolve(const std::filesystem::path& station,
                                  const std::string& folder) const;
};

// One key: its TOML name, what it means and its default, for the README and --help.
struct SettingInfo {
    const char* key;
    const char* meaning;
};
const std::vector<SettingInfo>& settingKeys();

// Reads `file` over the defaults. A missing file means every default. Errors name the file, the
// line and the key.
struct SettingsError {
    std::string message;
};
std::optional<SettingsError> loadSettings(const std::filesystem::path& file, HostSettings& into);
// Every value is checked as it is read (platform/setting_checks.h): a bad one is an error, and
// `into` keeps what it had. Relative file names in values are taken from `station` (for the file:
// the folder it lies in).
// Applies one --key=value override; an error names the option.
std::optional<SettingsError> applySetting(HostSettings& into, const std::string& key,
                                          const std::string& value,
                                          const std::filesystem::path& station = {});
// True when `key` is a setting whose values pass a check of their own.
bool settingIsChecked(const std::string& key);
// The settings text `text` with `clock_offset_seconds = offset` among its top-level keys: the
// key's line replaced where it stands before the first table (a comment after it kept), else a
// new line after the last top-level line that does not lead into the first table. Every other
// line stays as it was.
std::string withClockOffset(std::string_view text, std::int64_t offset);
// Writes `clock_offset_seconds` into the file as withClockOffset does, through a temporary file
// synced with its folder before it takes the file's place (with the file's mode). False, with
// the file as it was, when that fails.
bool saveClockOffset(const std::filesystem::path& file, std::int64_t offset);

}  // namespace gm::platform
