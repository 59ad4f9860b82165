#pragma once
// Updates without anyone at the screen (glowmarquee --update=LIST [--verify]): each sign in turn
// is called, brought up to date by the same update the connected menu's F1 runs, optionally read
// back and compared, and its link ended.

#include <string>
#include <vector>

#include "comm/transmission.h"

namespace gm::comm {

struct SignUpdateResult {
    int sign = 0;
    std::string result;  // "updated", "verified", "failed", "unreachable"
    std::string status;  // the sign's status text, as the connected screen shows it
    UpdateRecord record;
    std::vector<std::string> mismatches;  // --verify: what the sign does not hold as sent
};

// Runs the signs in order. Warnings are recorded and answered at once. A modem link is hung up
// after each sign.
std::vector<SignUpdateResult> runUnattendedUpdates(const std::vector<int>& signs, bool verify);

// What the sign's tables lack of what an update sent: every loaded message by name in the "MI"
// text, every loaded sequence by file name in the "SI" text, every loaded graphic with the
// station's stamp and every cleared one absent in the "GI" text.
std::vector<std::string> compareSignTables(const UpdateRecord& sent, std::string_view miText,
                                           std::string_view siText, std::string_view giText);

}  // namespace gm::comm
