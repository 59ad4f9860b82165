/*
 * Moves the sign telephone numbers between the shared signDirectory and its fixed-size file, and
 * reduces an entry to the characters that may be dialled. Loading and saving use the same layout,
 * in which byte i belongs to entry i / 16, character i % 16, so byte 35 is character 3 of sign 3.
 * Loading replaces the whole shared directory, so unsaved changes are lost.
 */
#include "comm/sign_directory.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "platform/pc.h"

namespace gm::comm {

namespace {

bool telephoneCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '@' || c == ',' || c == '-' || c == 'W';
}

}  // namespace

std::string dialableNumber(const SignNumberEntry& e) {
    std::string number;
    for (char c : e) {
        // The number ends at the first blank: "555-1234" followed by blanks gives "5551234".
        if (c == ' ') break;
        if (!telephoneCharacter(c)) return {};
        if (c != '-') number.push_back(c);
    }
    return number;
}

SignDirectory readSignDirectory(std::span<const std::uint8_t> file) {
    SignDirectory directory;
    for (std::size_t i = 0; i < file.size() && i < kSignDirectoryFileSize; ++i)
        directory.numbers[i / kSignNumberLength][i % kSignNumberLength] =
            static_cast<char>(file[i]);
    return directory;
}

bool loadSignDirectoryFile() {
    signDirectory = SignDirectory{};
    auto handle = dos::open(kSignDirectoryFileName, dos::OpenMode::Read);
    if (!handle) return false;
    std::array<std::uint8_t, kSignDirectoryFileSize> image{};
    std::size_t filled = 0;
    // A read may deliver less than asked, so reading goes on until the image is full, the file
    // ends or an error occurs.
    while (filled < image.size()) {
        auto got = dos::read(*handle, std::span(image).subspan(filled));
        if (!got || *got == 0) break;
        filled += *got;
    }
    dos::close(*handle);
    signDirectory = readSignDirectory(std::span(image).first(filled));
    return true;
}

SignDirectorySaveResult saveSignDirectory() {
    std::array<std::uint8_t, kSignDirectoryFileSize> image{};
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<std::uint8_t>(
            signDirectory.numbers[i / kSignNumberLength][i % kSignNumberLength]);
    auto handle = dos::create(kSignDirectoryFileName, 0);
    if (!handle) return {handle.error()};
    auto put = dos::write(*handle, image);
    if (!put || *put != image.size()) {
        dos::abandon(*handle);
        // diskFull is set only when the write itself succeeded but came up short.
        return {put.error(), put.ok()};
    }
    return {dos::close(*handle)};
}

}  // namespace gm::comm
