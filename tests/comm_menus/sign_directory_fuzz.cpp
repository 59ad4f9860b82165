// A sign directory file from outside, any bytes: every entry is the file's own bytes, what is
// dialled of an entry holds telephone characters only, the dial command carries that and nothing
// else, and the directory written back reads as itself.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "comm/link.h"
#include "comm/sign_directory.h"
#include "fuzz_property.h"

namespace {
using gm::fuzz::require;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::comm;
    const SignDirectory directory = readSignDirectory(std::span(data, size));
    std::array<std::uint8_t, kSignDirectoryFileSize> image{};
    for (std::size_t i = 0; i < kSignDirectoryFileSize; ++i) {
        char c = directory.numbers[i / kSignNumberLength][i % kSignNumberLength];
        require(c == (i < size ? static_cast<char>(data[i]) : ' '));
        image[i] = static_cast<std::uint8_t>(c);
    }
    require(readSignDirectory(image).numbers == directory.numbers);

    for (int sign = 1; sign <= static_cast<int>(kSignCount); ++sign) {
        const SignNumberEntry& e = directory.entry(sign);
        const std::string number = dialableNumber(e);
        if (!entryAssigned(e)) require(number.empty());
        for (char c : number) require((c >= '0' && c <= '9') || c == '@' || c == ',' || c == 'W');
        if (number.empty()) continue;
        const std::string command = dialCommand(std::string_view(e.data(), e.size()), 'T');
        require(command == std::string(DIAL_PREFIX) + 'T' + number + '\r');
    }
    return 0;
}
