#pragma once
// JSON text for the report: strings and lists of strings or numbers.

#include <string>
#include <string_view>
#include <vector>

namespace gm::app {

// `s` in double quotes; quotes and backslashes escaped, control bytes and bytes from 7Fh up as
// \u00XX (the station's texts are code page 437 bytes, not UTF-8).
std::string jsonString(std::string_view s);
std::string jsonList(const std::vector<std::string>& items);
std::string jsonList(const std::vector<int>& items);

}  // namespace gm::app
