#pragma once
// A read-only check of a sign (glowmarquee --audit): its three tables and its clock compared with
// what an update from the station would leave in it. The sign gets only the reading commands
// (AI, CI, TI, MI, SI, GI) and the link's own bytes; asked to, a CL for a clock more than
// kClockSetSeconds off, and nothing else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "comm/sign_plan.h"

namespace gm::comm {

inline constexpr std::string_view RESULT_IN_SYNC = "in-sync";
inline constexpr std::string_view RESULT_DIFFERS = "differs";

// --set-clock sends CL to a clock more than this far off.
inline constexpr double kClockSetSeconds = 2;
// CL sets a clock only to the start of a minute, so the update's own CL leaves a sign up to a
// minute behind: a clock counts as wrong when it is more than a minute off, with the reading's
// own two seconds to spare.
inline constexpr double kClockToleranceSeconds = 62;

struct AuditDifference {
    std::string kind;  // "message", "sequence", "graphic", "clock"
    std::string name;  // "OPEN", "$ON_0700.S01", "105"; "" for the clock
    std::string what;  // "missing on the sign", "not in the station", "older on the sign", ...
};

struct SignAudit {
    // The sign's clock minus the station's, read to the second; none when it could not be read.
    std::optional<double> clockErrorSeconds;
    bool clockSet = false;  // --set-clock sent CL and the sign took it
    std::vector<AuditDifference> differences;
};

// What the sign's "MI", "SI" and "GI" texts differ in from `plan`: messages, sequences and
// graphics missing on the sign, on the sign but not what an update would leave (not in the
// station, or not sent for this sign), and on the sign with another date and time (older or newer
// than the station's) or another length. Table lines: the virtual signs' ("NAME mm/dd/yy hh:mm NNN
// BYTES", "FILE.NAME LIST"); of another sign's lines only the first word is sure to be read.
std::vector<AuditDifference> compareWithPlan(const SignPlan& plan, std::string_view miText,
                                             std::string_view siText, std::string_view giText);

// The clock a "CI" reply's first 14 characters give (mm/dd/yy hh:mm) as naive seconds; none when
// they are not a date and time.
std::optional<std::int64_t> readSignClock(std::string_view ciText);

// The difference a clock error makes: none within kClockToleranceSeconds; "90 s ahead of the
// station's (it read 12/21/26 09:32)" beyond it. `shown` is the sign's clock as it read.
std::optional<AuditDifference> clockDifference(double errorSeconds, std::string shown);

}  // namespace gm::comm
