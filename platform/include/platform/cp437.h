#pragma once
// Code page 437 and Unicode.

#include <cstdint>
#include <optional>
#include <string>

namespace gm::platform {

// The character code page 437 shows for `ch`; 00h shows as a space.
char32_t cp437ToUnicode(std::uint8_t ch);
// The CP437 code showing `c`, if any.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);
// UTF-8 encoding of one character.
void appendUtf8(std::string& out, char32_t c);

}  // namespace gm::platform
