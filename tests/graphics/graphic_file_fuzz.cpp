// A USERnnn.PIX file from outside: any header decodes, a stream of any length fills the work area
// within its bounds, and what is read is what writing gives back.

#include <algorithm>
#include <array>
#include <cstdlib>
#include <span>

#include "graphics/graphic_header.h"
#include "graphics/work_area.h"

namespace {

using namespace gm::graphics;

void readAndWriteBack(const GraphicHeader& h, std::span<const std::uint8_t> stream) {
    static WorkArea work;
    const GraphicShape shape = h.shape();
    if (!readStream(stream, shape, work)) {
        if (withinLimits(shape) || !(work == WorkArea{})) std::abort();
        return;
    }
    const std::vector<std::uint8_t> out = writeStream(work, shape);
    if (out.size() != streamLength(shape) || out.size() > MAX_GRAPHIC_DATA) std::abort();
    for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i] != (i < stream.size() ? stream[i] : 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HeaderBytes bytes{};
    std::copy_n(data, std::min(size, bytes.size()), bytes.begin());
    const std::span<const std::uint8_t> rest(data + std::min(size, bytes.size()),
                                             size - std::min(size, bytes.size()));
    const GraphicHeader h = decodeHeader(bytes);
    if (encodeHeader(h) != bytes) std::abort();
    readAndWriteBack(h, rest);

    // The same bytes under a header of a size within the limits, so that the stream is read.
    GraphicHeader fitted = h;
    static constexpr std::array<std::uint8_t, 3> kHeights{7, 16, 24};
    fitted.height = kHeights[h.height % kHeights.size()];
    fitted.length = static_cast<std::uint16_t>(1 + h.length % MAX_GRAPHIC_LENGTH);
    const int most = maximumFields(fitted.length, fitted.height);
    fitted.fields = static_cast<std::uint16_t>(1 + h.fields % most);
    readAndWriteBack(fitted, rest);
    return 0;
}
