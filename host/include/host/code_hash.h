#pragma once
// One-way hashes of security codes: Argon2id strings as libsodium writes them (97 characters,
// "$argon2id$v=19$m=...,t=...,p=...$salt$hash"), with salt and parameters inside the string.

#include <optional>
#include <string>
#include <string_view>

namespace gm::platform {

// The hash string of `code` with a fresh random salt; nullopt only when the host cannot give the
// memory the hash needs.
std::optional<std::string> hashCode(std::string_view code);
// True when `hash` is a well-formed hash string and `code` hashes to it with its salt and
// parameters. Takes about as long as hashCode whatever the answer.
bool codeMatchesHash(std::string_view code, std::string_view hash);
// True when `hash` has the form of a hash string hashCode writes (checked without hashing), its
// costs no higher than libsodium's moderate limits.
bool isCodeHash(std::string_view hash);

}  // namespace gm::platform
