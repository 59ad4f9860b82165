#pragma once
// The three forms of --timeline: text (a line per interval), JSON, and one HTML page with a row
// per sign and the days across, readable in a browser with no network.

#include <string>

#include "timeline.h"

namespace gm::app {

std::string timelineText(const Timeline&);
std::string timelineJson(const Timeline&);
std::string timelineHtml(const Timeline&);

// "on", "off", "none".
const char* timelineState(sign::SignState);

}  // namespace gm::app
