// Any text given to the markup reader and the compose check: no crash, a fault lies within the
// text, and what is read is written back to a text that reads as the same bytes.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config/config_record.h"
#include "message/compose.h"
#include "message/markup.h"

namespace {
void require(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::message;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MarkupRead read = readMarkup(text);
    require(read.places.size() == read.bytes.size());
    for (const TextPlace& p : read.places) require(p.line >= 1 && p.column >= 1);
    if (read.fault) require(read.fault->place.line <= read.end.line);

    std::vector<std::uint8_t> record = read.bytes;
    record.push_back(0x80);
    const MarkupRead again = readMarkup(writeMarkup(record));
    require(!again.fault && again.bytes == read.bytes);

    gm::config::ConfigRecord sign;
    sign.lineCount = static_cast<std::uint8_t>(1 + size % 3);
    const ComposedText composed = composeText(text, sign);
    require(composed.refusal.has_value() != !composed.record.empty());
    if (!composed.refusal) {
        require(!read.fault && composed.record.size() >= 3 && composed.record.size() <= 480);
        require(std::vector<std::uint8_t>(composed.record.begin(), composed.record.end() - 1) ==
                read.bytes);
    }
    return 0;
}
