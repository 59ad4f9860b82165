#pragma once
// A .GRF library file: one graphic, its name the file's stem.
//
//   0      speed 1-4
//   1      number of fields F (1-50)
//   2      length L in columns (1-128)
//   3      height H: 7, 16 or 24
//   4...   field by field; within a field line 1's L column bytes, then line 2's (H >= 16), then
//          line 3's (H = 24). Unlike a USERnnn.PIX stream, a field is grouped by line.
//
// The bytes come from a removable disk: every header value and the length are checked before
// anything is taken into the work area.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "graphics/graphic_limits.h"
#include "graphics/work_area.h"

namespace gm::graphics::library {

inline constexpr std::size_t LIBRARY_HEADER_SIZE = 4;
// 4 + 50 fields x 3 lines x 128 columns.
inline constexpr std::size_t MAX_LIBRARY_FILE = LIBRARY_HEADER_SIZE + 50 * 3 * 128;

enum class LibraryFault {
    None,
    Short,   // fewer bytes than the header says the fields take
    Speed,   // not 1-4
    Fields,  // 0 or above 50
    Length,  // 0 or above 128
    Height,  // not 7, 16 or 24
};

// What the editor needs to know besides the work area.
struct LibraryContext {
    int displayedLength = 128;  // the configured sign length, clamped to 128
    int linesInUse = 1;         // sign lines the graphic in the editor uses: (H + 1) / 8
    int configuredLines = 1;    // sign lines of the configuration
};

struct LoadedGraphic {
    int speed = 2;
    GraphicShape shape;  // as it is in the editor after loading
};

// The file's header checked and its fields taken into `work` (cleared first). L is clamped to
// the displayed length, each line still read from its own place. When the file's lines
// (H + 1) / 8 differ from the lines in use, the graphic gets the smaller of the file's and the
// configured lines, and H becomes lines x 8 (7 for one line); lines beyond that are dropped. A
// 7-high graphic keeps its eighth row dark. F is cut to the most fields the resulting length and
// height allow (3,000 data bytes), as the editor could not save more.
// On a fault `work` and `loaded` are left as they were.
LibraryFault readLibrary(std::span<const std::uint8_t> file, const LibraryContext& context,
                         WorkArea& work, LoadedGraphic& loaded);

// The file for fields 1 to F of `work`: 4 + F x n x L bytes. Empty when speed or shape is outside
// the limits.
std::vector<std::uint8_t> writeLibrary(const WorkArea& work, const GraphicShape& shape, int speed);

}  // namespace gm::graphics::library
