/*
 * Recognises gzip data by its two leading magic bytes and inflates it in memory, into a buffer
 * that doubles up to the caller's limit, giving back either the bytes or an error text.
 */
#include "host/gzip_data.h"

#include <zlib.h>

#include <algorithm>

namespace gm::platform {

bool isGzip(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 2 && bytes[0] == 0x1F && bytes[1] == 0x8B;
}

std::variant<std::vector<std::uint8_t>, std::string> inflateGzip(
    std::span<const std::uint8_t> bytes, std::size_t most) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
    if (inflateInit2(&z, 16 + MAX_WBITS) != Z_OK) return std::string("cannot start inflating");
    std::vector<std::uint8_t> out(std::min<std::size_t>(64 * 1024, most));
    z.next_in = const_cast<Bytef*>(bytes.data());
    z.avail_in = static_cast<uInt>(bytes.size());
    int rc = Z_OK;
    bool full = false;
    while (rc == Z_OK) {
        if (z.total_out == out.size()) {
            // With most at 100000 the buffer goes from 65536 straight to 100000; needing room
            // after that ends the loop.
            if (out.size() >= most) {
                full = true;
                break;
            }
            out.resize(std::min(out.size() * 2, most));
        }
        z.next_out = out.data() + z.total_out;
        z.avail_out = static_cast<uInt>(out.size() - z.total_out);
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc == Z_BUF_ERROR && z.avail_in > 0) rc = Z_OK;  // only more room was wanted
    }
    const std::size_t produced = z.total_out;
    inflateEnd(&z);
    if (rc != Z_STREAM_END) {
        if (full) return "gzip data inflates beyond " + std::to_string(most) + " bytes";
        return std::string("damaged gzip data");
    }
    out.resize(produced);
    return out;
}

}  // namespace gm::platform
