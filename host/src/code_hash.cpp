#include "host/code_hash.h"

#include <sodium.h>

#include <cstring>

namespace gm::platform {

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

}  // namespace

std::optional<std::string> hashCode(std::string_view code) {
    if (!sodiumReady()) return std::nullopt;
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, code.data(), code.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
        return std::nullopt;
    }
    return std::string(out);
}

bool isCodeHash(std::string_view hash) {
    return hash.size() < crypto_pwhash_STRBYTES && hash.starts_with("$argon2id$v=19$m=") &&
           hash.find('\0') == std::string_view::npos;
}

bool codeMatchesHash(std::string_view code, std::string_view hash) {
    if (!sodiumReady() || !isCodeHash(hash)) return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    std::memcpy(stored, hash.data(), hash.size());
    return crypto_pwhash_str_verify(stored, code.data(), code.size()) == 0;
}

}  // namespace gm::platform
