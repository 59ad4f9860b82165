#pragma once
// A check made before the TOML reader sees the settings text.

#include <cstddef>
#include <string_view>

namespace gm::platform {

// The line of the first table header ("[" or "[[" starting a line, outside any value) whose name
// does not start with a bare-key character or a quote, or 0 when there is none. toml++ 3.3 does
// not report such a header: it breaks an assertion of its own (aborting a debug build; with
// NDEBUG it is an optimiser assumption, so undefined behaviour), so it is refused before.
std::size_t firstHeaderWithoutKey(std::string_view text);

}  // namespace gm::platform
