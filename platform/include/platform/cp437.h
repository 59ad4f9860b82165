#pragma once
// Code page 437 and Unicode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gm::platform {

// The character code page 437 shows for `ch`; 00h shows as a space.
char32_t cp437ToUnicode(std::uint8_t ch);
// The CP437 code showing `c`, if any.
std::optional<std::uint8_t> unicodeToCp437(char32_t c);
// UTF-8 encoding of one character.
void appendUtf8(std::string& out, char32_t c);
// Decodes the well-formed UTF-8 character at `at` and moves past it; nullopt (and one byte on) for
// anything else: a stray or missing continuation, an overlong form, a surrogate, beyond U+10FFFF.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t& at);

}  // namespace gm::platform
