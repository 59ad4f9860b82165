#pragma once
// The host command line: options start with "--"; everything else is the DOS command tail.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/settings.h"
#include "platform/mouse.h"

namespace gm::app {

struct HostOptions {
    std::filesystem::path station = ".";
    std::string clock = "real";        // real | virtual
    std::optional<std::string> start;  // "YYYY-MM-DD HH:MM:SS"
    std::optional<std::string> keys;
    std::optional<std::filesystem::path> keysFile;
    std::optional<std::filesystem::path> dumpDir;
    double untilTimeoutSeconds = 120;  // program time an until="TEXT" of the script waits
    std::optional<std::filesystem::path> transcript;
    std::optional<std::filesystem::path> record;  // animated GIF of what the sign shows
    std::optional<std::filesystem::path> report;
    platform::MouseKind mouse = platform::MouseKind::None;
    bool mouseGiven = false;
    bool checkLink = false;  // --check-link: diagnose the serial ports and exit
    bool hashCode = false;   // --hash-code: print a master code's hash and stop
    // --convert-font=IN --output=OUT.FNT: write a font as a .FNT and stop.
    std::optional<std::filesystem::path> convertFont;
    std::optional<std::filesystem::path> output;
    // --key=value settings, applied over the settings file.
    std::vector<std::pair<std::string, std::string>> settings;
    std::string commandTail;  // "/D /1"
    // --update=LIST: the signs to update without a screen, in order; --verify reads them back.
    std::vector<int> updateSigns;
    bool verify = false;
    // --audit=LIST: the signs to read and compare with the station, in order; --set-clock (also
    // with --publish-audit) sends CL to a clock more than 2 s off.
    std::vector<int> auditSigns;
    // --show-sign=N: watch virtual sign N (1-20) of the station folder; 0 none.
    int showSign = 0;
    // --timeline=LIST: the signs whose schedule is written; --from and --to in station seconds
    // (defaults: the station clock now, and 7 days on), the form and where the signs are read.
    std::vector<int> timelineSigns;
    std::optional<std::int64_t> timelineFrom, timelineTo;
    std::string timelineFormat = "text";     // text | json | html
    std::string timelineSource = "station";  // station | signs
    // Fleets (fleet_run.h): --agent, --publish=LIST, --publish-audit=LIST [--set-clock],
    // --fleet-status [--wait-for=ID,... --wait-timeout=SECONDS].
    bool agent = false;
    std::vector<int> publishSigns, publishAuditSigns;
    bool setClock = false;
    bool fleetStatus = false;
    std::string waitFor;
    double waitTimeoutSeconds = 3600;
    // Messages as text: --export-message=NAME|all (with --output), --compose=NAME with --text or
    // --text-file (and --dry-run), --review=NAME with --record (and --review-seconds).
    std::optional<std::string> exportMessage;
    std::optional<std::string> compose;
    std::optional<std::string> text;
    std::optional<std::filesystem::path> textFile;
    bool dryRun = false;
    std::optional<std::string> review;
    std::optional<double> reviewSeconds;
};

// Exit status when the options, the settings or the key script are refused at start.
inline constexpr int kExitBadOptions = 2;

// Parses argv. On --help or an error returns the text to print and the exit status.
struct ParseOutcome {
    std::optional<HostOptions> options;
    std::string message;
    int status = 0;
};
ParseOutcome parseHostOptions(int argc, char** argv);

// "1,3-5" as the sign numbers 1, 3, 4, 5 (each 1-20, in the order given, each once); nullopt for
// anything else.
std::optional<std::vector<int>> parseSignList(const std::string& text);

// "YYYY-MM-DD HH:MM:SS" (or without the seconds, or the date alone) as naive station seconds.
std::optional<std::int64_t> parseStationTime(const std::string& text);

}  // namespace gm::app
