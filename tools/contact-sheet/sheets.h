#pragma once
// The pages of the artwork contact sheet. Each writes one or more PNG files into a folder
// and returns the paths written; failures throw std::runtime_error.

#include <string>
#include <vector>

namespace gm::tools {

std::vector<std::string> drawGlyphSheets(const std::string& folder);
std::vector<std::string> drawStillSheet(const std::string& folder);
std::vector<std::string> drawAnimationSheets(const std::string& folder);
std::vector<std::string> drawMarkSheet(const std::string& folder);

}  // namespace gm::tools
