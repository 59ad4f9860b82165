/*
 * Loads the sign directory through a local buffer, so that only bytes really read reach the shared
 * instance.
 */
#include "frame/sign_directory.h"

#include <algorithm>
#include <cstdint>

#include "platform/pc.h"

namespace gm::frame {

bool loadSignDirectoryFile() {
    auto handle = dos::open("MQ900.PN", dos::OpenMode::Read);
    if (!handle) return false;
    std::array<std::uint8_t, kSignDirectoryFileSize> image{};
    std::size_t filled = 0;
    // A read may deliver less than asked, so this goes on behind the filled part until the buffer
    // is full, the file ends or a read fails.
    while (filled < image.size()) {
        auto got = dos::read(*handle, std::span(image).subspan(filled));
        if (!got || *got == 0) break;
        filled += *got;
    }
    dos::close(*handle);
    // A short file overwrites only the entries' bytes it holds.
    for (std::size_t i = 0; i < filled; ++i)
        signDirectory.numbers[i / kSignNumberLength][i % kSignNumberLength] = static_cast<char>(image[i]);
    // True even when nothing was read: the result tells only that the file opened.
    return true;
}

}  // namespace gm::frame
