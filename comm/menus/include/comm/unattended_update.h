#pragma once
// Updates without anyone at the screen (glowmarquee --update=LIST [--verify]): each sign in turn
// is called, brought up to date by the same update the connected menu's F1 runs, optionally read
// back and compared, and its link ended.

#include <functional>
#include <string>
#include <vector>

#include "comm/transmission.h"

namespace gm::comm {

// Results of a sign in an unattended run.
inline constexpr std::string_view RESULT_UPDATED = "updated";
inline constexpr std::string_view RESULT_VERIFIED = "verified";
inline constexpr std::string_view RESULT_FAILED = "failed";
inline constexpr std::string_view RESULT_UNREACHABLE = "unreachable";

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
};

struct UnattendedRun {
    bool verify = false;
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

// What the sign's tables lack of what it should hold after an update: every needed message by
// name in the "MI" text, every needed sequence by file name in the "SI" text, every needed graphic
// with the station's stamp and every cleared one absent in the "GI" text.
std::vector<std::string> compareSignTables(const UpdateRecord& sent, std::string_view miText,
                                           std::string_view siText, std::string_view giText);

// The reason for a link fault, in the station's words (SignTimeLimit with `signTimeoutSeconds`).
std::string faultReason(LinkFault fault, int signTimeoutSeconds);

}  // namespace gm::comm
