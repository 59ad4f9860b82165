#pragma once
// toml++ as the settings reader includes it (in one source file only): every check of its own
// stays on in every build, and a broken one throws TomlCheckFailed. Left as they come, toml++ 3.3's
// checks abort a debug build (assert) on some malformed texts ("a=[}") and, with NDEBUG, become
// assumptions the optimiser relies on: undefined behaviour on outside input.

#include <stdexcept>

namespace gm::platform {
struct TomlCheckFailed : std::logic_error {
    using std::logic_error::logic_error;
};
}  // namespace gm::platform

#pragma push_macro("NDEBUG")
#undef NDEBUG
#define TOML_ASSERT(expr) \
    ((expr) ? static_cast<void>(0) : throw ::gm::platform::TomlCheckFailed(#expr))
#define TOML_HEADER_ONLY 1
// A check inside a noexcept function of the reader ends the program, as its assert would.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wexceptions"
#elif defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
#endif
#include <toml++/toml.h>
#if defined(__clang__)
#pragma clang diagnostic pop
#elif defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#pragma pop_macro("NDEBUG")
