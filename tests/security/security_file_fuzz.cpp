// A security file from outside, any bytes, and a code typed at the lock: a file of up to 13 bytes
// opens to exactly its own bytes, a longer one only to a code when it is a well-formed hash
// string, and neither ever to a code that differs from one that opened it by a byte.
// The input: the code's length (the first byte, modulo 14), the code, then the file.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "config/security_code.h"
#include "fuzz_property.h"
#include "host/code_hash.h"

namespace {
using gm::fuzz::require;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm;
    if (size == 0) return 0;
    const std::size_t codeLength = std::min<std::size_t>(data[0] % 14, size - 1);
    const std::string code(reinterpret_cast<const char*>(data) + 1, codeLength);
    const std::span<const std::uint8_t> file(data + 1 + codeLength, size - 1 - codeLength);
    const std::string_view fileText(reinterpret_cast<const char*>(file.data()), file.size());

    const bool opens = config::codeOpensSecurityFile(code, file);
    if (file.size() <= config::kSecurityCodeMax) {
        require(opens == (fileText == code));
        return 0;
    }
    if (opens) {
        require(platform::isCodeHash(fileText));
        std::string other = code;
        if (other.empty())
            other.push_back('X');
        else
            other.back() = static_cast<char>(other.back() ^ 0x01);
        require(!config::codeOpensSecurityFile(other, file));
    }
    return 0;
}
