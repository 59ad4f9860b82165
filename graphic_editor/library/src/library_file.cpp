/*
 * Reads and writes the library file of a graphic: speed, fields, length and height, then the dot
 * bytes by field, line and column. The reader checks the header against the file size before it
 * touches the work area, then fits the graphic to the editor's line count and displayed length.
 * The writer stores the shape as given and uses the same order, so its output can be read back.
 */
#include "graphic_library/library_file.h"

#include <algorithm>

namespace gm::graphics::library {

namespace {

LibraryFault checkHeader(std::span<const std::uint8_t> file) {
    if (file.size() < LIBRARY_HEADER_SIZE) return LibraryFault::Short;
    const int speed = file[0], fields = file[1], length = file[2], height = file[3];
    if (speed < 1 || speed > 4) return LibraryFault::Speed;
    if (fields < 1 || fields > MAX_GRAPHIC_FIELDS) return LibraryFault::Fields;
    if (length < 1 || length > MAX_GRAPHIC_LENGTH) return LibraryFault::Length;
    if (!validHeight(height)) return LibraryFault::Height;
    // The ranges are tested first, so this product is bounded: 2 fields of 100 columns and 2 lines
    // need 400 bytes after the header. Extra bytes at the end are accepted.
    const std::size_t data = static_cast<std::size_t>(fields) * bytesPerColumn(height) * length;
    if (file.size() < LIBRARY_HEADER_SIZE + data) return LibraryFault::Short;
    return LibraryFault::None;
}

// One line is 7 dots high, not 8; two give 16 and three give 24.
int heightForLines(int lines) {
    return lines <= 1 ? 7 : lines * 8;
}

}  // namespace

LibraryFault readLibrary(std::span<const std::uint8_t> file, const LibraryContext& context,
                         WorkArea& work, LoadedGraphic& loaded) {
    if (LibraryFault f = checkHeader(file); f != LibraryFault::None) return f;
    const int speed = file[0], fileFields = file[1], fileLength = file[2], fileHeight = file[3];
    const int fileLines = bytesPerColumn(fileHeight);

    int height = fileHeight;
    // A file with as many lines as are in use keeps its own height. Otherwise the smaller of its
    // lines and the configured ones counts: 3 lines in the file with 2 configured become 16 dots.
    if (fileLines != context.linesInUse)
        height = heightForLines(std::clamp(std::min(fileLines, context.configuredLines), 1, 3));
    const int lines = bytesPerColumn(height);
    const int length =
        std::min(fileLength, std::clamp(context.displayedLength, 1, MAX_GRAPHIC_LENGTH));
    // The limit is taken for the fitted length and height, and fields beyond it are dropped from
    // the end.
    const int fields = std::min(fileFields, maximumFields(length, height));
    // At 7 dots the top bit of a byte has no row, so it is cleared.
    const std::uint8_t mask = height == 7 ? 0x7F : 0xFF;

    work.clear();
    for (int f = 0; f < fields; ++f)
        for (int line = 0; line < lines; ++line) {
            const std::size_t at =
                LIBRARY_HEADER_SIZE + (static_cast<std::size_t>(f) * fileLines + line) * fileLength;
            for (int c = 0; c < length; ++c)
                work.fields[f][line][c] = static_cast<std::uint8_t>(file[at + c] & mask);
        }
    loaded.speed = speed;
    loaded.shape = {fields, length, height};
    return LibraryFault::None;
}

std::vector<std::uint8_t> writeLibrary(const WorkArea& work, const GraphicShape& shape, int speed) {
    std::vector<std::uint8_t> out;
    // A shape or speed that checkHeader would refuse gives an empty result, which the caller must
    // treat as failure.
    if (speed < 1 || speed > 4 || !validHeight(shape.height) || shape.fields < 1 ||
        shape.fields > MAX_GRAPHIC_FIELDS || shape.length < 1 || shape.length > MAX_GRAPHIC_LENGTH)
        return out;
    const int lines = bytesPerColumn(shape.height);
    out.reserve(LIBRARY_HEADER_SIZE +
                static_cast<std::size_t>(shape.fields) * lines * shape.length);
    out.push_back(static_cast<std::uint8_t>(speed));
    out.push_back(static_cast<std::uint8_t>(shape.fields));
    out.push_back(static_cast<std::uint8_t>(shape.length));
    out.push_back(static_cast<std::uint8_t>(shape.height));
    for (int f = 0; f < shape.fields; ++f)
        for (int line = 0; line < lines; ++line)
            out.insert(out.end(), work.fields[f][line].begin(),
                       work.fields[f][line].begin() + shape.length);
    return out;
}

}  // namespace gm::graphics::library
