#pragma once
// Updates without anyone at the screen (glowmarquee --update=LIST [--verify]): each sign in turn
// is called, brought up to date by the same update the connected menu's F1 runs, optionally read
// back and compared, and its link ended. Audits (glowmarquee --audit=LIST [--set-clock]) call
// the signs the same way and only read them (sign_audit.h).

#include <functional>
#include <string>
#include <vector>

#include "comm/sign_audit.h"
#include "comm/transmission.h"

namespace gm::comm {

// Results of a sign in an unattended run.
inline constexpr std::string_view RESULT_UPDATED = "updated";
inline constexpr std::string_view RESULT_VERIFIED = "verified";
inline constexpr std::string_view RESULT_FAILED = "failed";
inline constexpr std::string_view RESULT_UNREACHABLE = "unreachable";
// An audit's: RESULT_IN_SYNC, RESULT_DIFFERS (sign_audit.h), or unreachable or failed.

struct SignUpdateResult {
    int sign = 0;
    std::string result;  // RESULT_UPDATED, _VERIFIED, _FAILED, _UNREACHABLE
    // Why the sign was not updated (or not verified), in the station's own words: the failure
    // texts of the call ("Selected sign giving busy response", "User terminated call", the port's
    // notice), of the link ("NAK received", a time limit), or of the comparison. Empty when it was.
    std::string reason;
    std::string status;  // the sign's status text, as the connected screen shows it
    UpdateRecord record;
    std::vector<std::string> mismatches;  // --verify: what the sign does not hold as it should
    std::optional<SignAudit> audit;       // an audit's findings (once the sign was connected)
};

struct UnattendedRun {
    bool verify = false;
    // Audit instead of update: read the sign and compare; with setClock a clock more than
    // kClockSetSeconds off gets CL.
    bool audit = false;
    bool setClock = false;
    // Each sign is abandoned as failed when it is not done this long after its call began (its
    // waits end then); 0: no bound.
    int signTimeoutSeconds = 900;
    // A line of the run's log: the sign and what it is doing (calling, connected, each step and
    // frame, the result).
    std::function<void(int sign, const std::string& line)> progress;
    // Each sign's result, as soon as it is known.
    std::function<void(const SignUpdateResult&)> done;
};

// Runs the signs in order. Warnings are recorded and answered at once. A modem link is hung up
// after each sign.
std::vector<SignUpdateResult> runUnattendedUpdates(const std::vector<int>& signs,
                                                   const UnattendedRun& run);

// One sign of such a run (update or audit, as `run` says): called, done and its link ended.
SignUpdateResult runUnattendedSign(int sign, const UnattendedRun& run);

// What the sign's tables lack of what it should hold after an update: every needed message by
// name in the "MI" text, every needed sequence by file name in the "SI" text, every needed graphic
// with the station's stamp and every cleared one absent in the "GI" text.
std::vector<std::string> compareSignTables(const UpdateRecord& sent, std::string_view miText,
                                           std::string_view siText, std::string_view giText);

// The reason for a link fault, in the station's words (SignTimeLimit with `signTimeoutSeconds`).
std::string faultReason(LinkFault fault, int signTimeoutSeconds);

}  // namespace gm::comm
