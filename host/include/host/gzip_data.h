#pragma once
// gzip data (RFC 1952) inflated in memory, for files that come gzipped (console fonts).

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace gm::platform {

// True when `bytes` start with the gzip magic 1Fh 8Bh.
bool isGzip(std::span<const std::uint8_t> bytes);

// The inflated bytes of the first gzip member, at most `most` of them; an error text for people
// when the data is damaged, cut short or inflates beyond `most`.
std::variant<std::vector<std::uint8_t>, std::string> inflateGzip(
    std::span<const std::uint8_t> bytes, std::size_t most);

}  // namespace gm::platform
