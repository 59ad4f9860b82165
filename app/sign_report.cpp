/*
 * Formats the result of one sign twice: as a JSON object for the report and as a single line for
 * the log. Both functions branch on whether the result carries an audit, since an audit tells of
 * clock and differences where an update tells of what was loaded, cleared and warned about.
 */
#include "sign_report.h"

#include <cmath>
#include <sstream>

#include "json_text.h"

namespace gm::app {

namespace {

// Takes off trailing spaces and leaves leading ones; a text of nothing but spaces becomes empty.
std::string trimmed(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Needs r.audit to be set, as it is dereferenced without a test; signReportJson checks it first. A
// clock error of 89.6 is written as 90, and one that was not read as null, which keeps it apart
// from an error of 0.
std::string auditJson(const comm::SignUpdateResult& r) {
    const comm::SignAudit& a = *r.audit;
    std::ostringstream j;
    j << "{\"sign\": " << r.sign << ", \"result\": " << jsonString(r.result)
      << ", \"reason\": " << jsonString(r.reason)
      << ", \"status\": " << jsonString(trimmed(r.status)) << ",\n     \"clock_error_seconds\": "
      << (a.clockErrorSeconds ? std::to_string(std::lround(*a.clockErrorSeconds)) : "null")
      << ", \"clock_set\": " << (a.clockSet ? "true" : "false") << ", \"differences\": [";
    for (std::size_t i = 0; i < a.differences.size(); ++i) {
        const comm::AuditDifference& d = a.differences[i];
        j << (i ? ",\n       " : "\n       ") << "{\"kind\": " << jsonString(d.kind)
          << ", \"name\": " << jsonString(d.name) << ", \"what\": " << jsonString(d.what) << "}";
    }
    j << "]}";
    return j.str();
}

}  // namespace

// An audit takes its own shape, and `withMismatches` has no effect on it.
std::string signReportJson(const comm::SignUpdateResult& r, bool withMismatches) {
    if (r.audit) return auditJson(r);
    std::ostringstream j;
    j << "{\"sign\": " << r.sign << ", \"result\": " << jsonString(r.result)
      << ", \"reason\": " << jsonString(r.reason)
      << ", \"status\": " << jsonString(trimmed(r.status))
      << ",\n     \"loaded\": {\"messages\": " << jsonList(r.record.loadedMessages)
      << ", \"sequences\": " << jsonList(r.record.loadedSequences)
      << ", \"graphics\": " << jsonList(r.record.loadedGraphics)
      << "},\n     \"cleared\": " << jsonList(r.record.clearedGraphics)
      << ", \"warnings\": " << jsonList(r.record.warnings);
    if (withMismatches) j << ", \"mismatches\": " << jsonList(r.mismatches);
    j << "}";
    return j.str();
}

std::string signSummaryLine(const comm::SignUpdateResult& r) {
    std::string line = "sign " + std::to_string(r.sign) + ": " + r.result;
    if (r.audit) {
        if (!r.reason.empty()) line += ": " + r.reason;
        // With an error of 89.6 seconds and the clock set, this adds " (clock 90 s off, set)";
        // without a reading the line ends after the reason.
        if (r.audit->clockErrorSeconds)
            line += " (clock " + std::to_string(std::lround(*r.audit->clockErrorSeconds)) +
                    " s off" + (r.audit->clockSet ? ", set" : "") + ")";
        return line;
    }
    // A reason takes the place of the counts, so the loaded numbers appear just for a sign without
    // one.
    if (!r.reason.empty()) return line + ": " + r.reason;
    return line + " (" + counted(r.record.loadedMessages.size(), "message", "messages") + ", " +
           counted(r.record.loadedSequences.size(), "sequence", "sequences") + ", " +
           counted(r.record.loadedGraphics.size(), "graphic", "graphics") + " loaded; " +
           counted(r.record.warnings.size(), "warning", "warnings") + ")";
}

}  // namespace gm::app
