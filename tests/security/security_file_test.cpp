// The security file's two forms as the lock reads them: the code itself, or a hash string whose
// costs are the station's to pay.

#include <gtest/gtest.h>

#include <chrono>
#include <span>
#include <string>

#include "config/security_code.h"
#include "host/code_hash.h"

namespace gm::config {
namespace {

std::span<const std::uint8_t> bytesOf(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// Made by libsodium at its least costs (m=8 KiB, t=1), so the test pays little for each check.
const std::string kCheapHash =
    "$argon2id$v=19$m=8,t=1,p=1$I9AYNjvfk9FJlafV5JZLhQ$M3xaPg1xqW2rTrWvIoLVrZsETjkaaXuNRhxgDGOC+gQ";

TEST(SecurityFile, AFileOfUpTo13BytesOpensToExactlyThem) {
    struct Case {
        std::string file, code;
        bool opens;
    };
    const Case cases[] = {
        {"SECRET", "SECRET", true},
        {"SECRET", "secret", false},
        {"SECRET", "SECRE", false},
        {"SECRET", "SECRETS", false},
        {"ABCDEFGHIJKLM", "ABCDEFGHIJKLM", true},  // 13 bytes: still the code itself
        {std::string("A\0B", 3), std::string("A\0B", 3), true},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " / " + c.code);
        EXPECT_EQ(codeOpensSecurityFile(c.code, bytesOf(c.file)), c.opens);
    }
    EXPECT_TRUE(codeOpensSecurityFile("SECRET", bytesOf(kCheapHash)));
    EXPECT_FALSE(codeOpensSecurityFile("SECRES", bytesOf(kCheapHash)));
}

// The check pays whatever costs the string asks for: a damaged or hostile PSWD.GMQ held the
// start-up for hours (t=4000000000) or took gigabytes (m=4194304). Such a string is no hash of
// the station's, and is refused at once (fuzz_security_file's seed hash-endless).
TEST(SecurityFile, AHashStringAskingForCostsBeyondTheStationsIsRefusedAtOnce) {
    struct Case {
        const char* what;
        std::string from, to;
    };
    const Case cases[] = {
        {"endless passes", "t=1,", "t=4000000000,"},
        {"four gigabytes", "m=8,", "m=4194304,"},
        {"many lanes", "p=1$", "p=8$"},
        {"a number too long", "t=1,", "t=99999999999999999999999,"},
        {"no passes", "t=1,", "t=,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string hash = kCheapHash;
        hash.replace(hash.find(c.from), c.from.size(), c.to);
        ASSERT_FALSE(platform::isCodeHash(hash)) << hash;
        auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(codeOpensSecurityFile("SECRET", bytesOf(hash)));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }
    std::string moderate = kCheapHash;
    moderate.replace(moderate.find("t=1,"), 4, "t=3,");
    EXPECT_TRUE(platform::isCodeHash(moderate)) << "the moderate limits are still a hash string";
}

}  // namespace
}  // namespace gm::config
