#include "sign_report.h"

#include <sstream>

#include "json_text.h"

namespace gm::app {

namespace {

std::string trimmed(const std::string& s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

std::string signReportJson(const comm::SignUpdateResult& r, bool withMismatches) {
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
    if (!r.reason.empty()) return line + ": " + r.reason;
    return line + " (" + counted(r.record.loadedMessages.size(), "message", "messages") + ", " +
           counted(r.record.loadedSequences.size(), "sequence", "sequences") + ", " +
           counted(r.record.loadedGraphics.size(), "graphic", "graphics") + " loaded; " +
           counted(r.record.warnings.size(), "warning", "warnings") + ")";
}

}  // namespace gm::app
