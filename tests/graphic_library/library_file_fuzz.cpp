// A .GRF file from outside: any bytes either load within the editor's limits or fault leaving the
// work area as it was, and what loads is what the file holds at each line's own place.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "graphic_library/library_file.h"

namespace {

using namespace gm::graphics;
using namespace gm::graphics::library;

void check(std::span<const std::uint8_t> file, const LibraryContext& context) {
    static WorkArea work;
    work.fields[0][0][0] = 0xA5;
    const WorkArea before = work;
    LoadedGraphic loaded;
    if (readLibrary(file, context, work, loaded) != LibraryFault::None) {
        if (!(work == before)) std::abort();
        return;
    }
    const GraphicShape& s = loaded.shape;
    if (!withinLimits(s) || s.length > context.displayedLength || loaded.speed < 1 ||
        loaded.speed > 4)
        std::abort();
    const int fileLines = bytesPerColumn(file[3]), fileLength = file[2];
    for (int f = 0; f < s.fields; ++f)
        for (int line = 0; line < bytesPerColumn(s.height); ++line)
            for (int c = 0; c < s.length; ++c) {
                const std::uint8_t want =
                    file[LIBRARY_HEADER_SIZE +
                         (static_cast<std::size_t>(f) * fileLines + line) * fileLength + c];
                if (work.fields[f][line][c] != (s.height == 7 ? (want & 0x7F) : want)) std::abort();
            }
    // Written back, the graphic loads again unchanged in the editor's own shape.
    const std::vector<std::uint8_t> again = writeLibrary(work, s, loaded.speed);
    static WorkArea reread;
    LoadedGraphic second;
    const LibraryContext same{context.displayedLength, bytesPerColumn(s.height),
                              context.configuredLines};
    if (readLibrary(again, same, reread, second) != LibraryFault::None || !(reread == work) ||
        !(second.shape == s))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    check(bytes, {128, 1, 3});
    check(bytes, {40, 3, 2});
    // The same bytes under a header that passes, so that the fields are read.
    if (size >= LIBRARY_HEADER_SIZE) {
        std::vector<std::uint8_t> fitted(bytes.begin(), bytes.end());
        static constexpr std::uint8_t kHeights[] = {7, 16, 24};
        fitted[0] = static_cast<std::uint8_t>(1 + data[0] % 4);
        fitted[1] = static_cast<std::uint8_t>(1 + data[1] % 3);
        fitted[2] = static_cast<std::uint8_t>(1 + data[2] % 16);
        fitted[3] = kHeights[data[3] % 3];
        const std::size_t needed =
            LIBRARY_HEADER_SIZE + std::size_t{fitted[1]} * bytesPerColumn(fitted[3]) * fitted[2];
        for (std::size_t i = fitted.size(); i < needed; ++i)
            fitted.push_back(static_cast<std::uint8_t>(data[i % size] + i));
        check(fitted, {80, 2, 2});
        check(fitted, {8, 1, 1});
    }
    return 0;
}
