#pragma once
// What a fuzz target checks beyond not crashing: a property of the reader's answer that does not
// hold names its line, then stops the run as a crash does (libFuzzer keeps the input). The
// builtins stand in for std::source_location, which clang 14 lacks with this standard library.

#include <cstdio>

namespace gm::fuzz {

inline void require(bool ok, const char* file = __builtin_FILE(),
                    unsigned line = __builtin_LINE()) {
    if (ok) return;
    std::fprintf(stderr, "%s: the property of line %u does not hold\n", file, line);
    __builtin_trap();
}

}  // namespace gm::fuzz
