#pragma once
// One sign in the report of a run that talked to signs (--update): what happened to it, why, and
// what it was sent; and the line a log gets for it. The one shape every such report uses.

#include <string>

#include "comm/unattended_update.h"

namespace gm::app {

// The sign's JSON object: "sign", "result", "reason" (empty when it was updated), "status",
// "loaded" {"messages", "sequences", "graphics"}, "cleared", "warnings", and with `withMismatches`
// "mismatches". An audit's (`sign.audit` set): "sign", "result", "reason", "status",
// "clock_error_seconds" (whole seconds, null when not read), "clock_set", "differences" [{"kind",
// "name", "what"}].
std::string signReportJson(const comm::SignUpdateResult& sign, bool withMismatches);

// The summary line of a sign, for stderr: "sign 3: verified (2 messages, 1 sequence, 0 graphics
// loaded; 1 warning)" or "sign 4: unreachable: Selected sign giving busy response"; of an audit
// "sign 1: in-sync (clock 0 s off)" or "sign 1: differs: message OPEN older on the sign (clock 90
// s off)".
std::string signSummaryLine(const comm::SignUpdateResult& sign);

}  // namespace gm::app
