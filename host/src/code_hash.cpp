#include "host/code_hash.h"

#include <sodium.h>

#include <charconv>
#include <cstring>

namespace gm::platform {

namespace {

bool sodiumReady() {
    static const bool ready = sodium_init() >= 0;
    return ready;
}

constexpr std::string_view kHashStart = "$argon2id$v=19$m=";
// A check pays the costs its hash string asks for before it has an answer: a damaged or hostile
// string could hold the lock for hours or ask for gigabytes. Up to libsodium's moderate limits
// (the station hashes with the interactive ones) is a string of ours.
constexpr unsigned long long kMostPasses = crypto_pwhash_OPSLIMIT_MODERATE;
constexpr unsigned long long kMostKibibytes = crypto_pwhash_MEMLIMIT_MODERATE / 1024;

// The decimal number at the start of `text`, taken off it.
std::optional<unsigned long long> takeNumber(std::string_view& text) {
    unsigned long long n = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc{} || end == text.data()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return n;
}

bool takeText(std::string_view& text, std::string_view expected) {
    if (!text.starts_with(expected)) return false;
    text.remove_prefix(expected.size());
    return true;
}

// "m=M,t=T,p=P$" after the start, within the limits and on one lane.
bool costsWithinLimits(std::string_view hash) {
    std::string_view rest = hash.substr(kHashStart.size());
    std::optional<unsigned long long> memory = takeNumber(rest), passes, lanes;
    if (memory && takeText(rest, ",t=")) passes = takeNumber(rest);
    if (passes && takeText(rest, ",p=")) lanes = takeNumber(rest);
    return lanes && rest.starts_with('$') && *memory <= kMostKibibytes && *passes <= kMostPasses &&
           *lanes == 1;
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
    return hash.size() < crypto_pwhash_STRBYTES && hash.starts_with(kHashStart) &&
           hash.find('\0') == std::string_view::npos && costsWithinLimits(hash);
}

bool codeMatchesHash(std::string_view code, std::string_view hash) {
    if (!sodiumReady() || !isCodeHash(hash)) return false;
    char stored[crypto_pwhash_STRBYTES] = {};
    std::memcpy(stored, hash.data(), hash.size());
    return crypto_pwhash_str_verify(stored, code.data(), code.size()) == 0;
}

}  // namespace gm::platform
