#pragma once
// A user graphic file (USERnnn.PIX) as the station saves one, for station folders of tests.

#include <string>

namespace gm::test {

struct GraphicFileShape {
    int fields = 1;
    int columns = 8;
    int height = 7;             // 7, 16 or 24 dots
    int hour = 10, minute = 0;  // saved 12/01/2026 at this time
    char fill = '\x55';         // every column byte
};

// The 33-byte header (defined, a blank name, speed 2) and fields x columns x (height + 1) / 8
// column bytes.
inline std::string userGraphicFile(const GraphicFileShape& shape) {
    std::string h(33, '\0');
    h[0] = '*';
    for (int i = 1; i <= 20; ++i) h[static_cast<std::size_t>(i)] = ' ';
    h[21] = 2;
    h[22] = static_cast<char>(2026 & 0xFF);
    h[23] = static_cast<char>(2026 >> 8);
    h[24] = 1;   // day
    h[25] = 12;  // month
    h[26] = static_cast<char>(shape.minute);
    h[27] = static_cast<char>(shape.hour);
    h[28] = static_cast<char>(shape.fields);
    h[30] = static_cast<char>(shape.columns);
    h[32] = static_cast<char>(shape.height);
    const auto bytes =
        static_cast<std::size_t>(shape.fields * shape.columns * ((shape.height + 1) / 8));
    return h + std::string(bytes, shape.fill);
}

}  // namespace gm::test
