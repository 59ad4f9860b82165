/*
 * Converts the configuration record to and from its fixed 208-byte file image. Both directions use
 * the same offset table, so a field's place must change in both together or saved files no longer
 * read back. Decoding starts by encoding the current record, which lets a partial file be laid
 * over it bytewise.
 */
#include "config/config_record.h"

#include <algorithm>

namespace gm::config {

namespace {

// Field offsets in the file.
constexpr std::size_t kSalesOrder = 0, kCustomer = 6, kInstaller = 102, kSignLength = 198,
                      kLineCount = 200, kDisplayMode = 201, kSignModel = 202, kLinkKind = 203,
                      kPortBase = 204, kLinkDivisor = 206;

// Low byte first whatever the host's byte order: 0030h is stored as 30h, 00h.
void put16(std::array<std::uint8_t, kConfigFileSize>& out, std::size_t at, std::uint16_t v) {
    out[at] = static_cast<std::uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace

std::array<std::uint8_t, kConfigFileSize> encodeConfig(const ConfigRecord& r) {
    std::array<std::uint8_t, kConfigFileSize> out{};
    std::copy(r.salesOrder.begin(), r.salesOrder.end(), out.begin() + kSalesOrder);
    for (std::size_t i = 0; i < 3; ++i) {
        // Text goes out at full width with no terminator. Customer lines start at 6, 38 and 70,
        // installer lines at 102, 134 and 166, ending where the sign length begins at 198.
        std::copy(r.customer[i].begin(), r.customer[i].end(),
                  out.begin() + static_cast<std::ptrdiff_t>(kCustomer + 32 * i));
        std::copy(r.installer[i].begin(), r.installer[i].end(),
                  out.begin() + static_cast<std::ptrdiff_t>(kInstaller + 32 * i));
    }
    put16(out, kSignLength, r.signLength);
    out[kLineCount] = r.lineCount;
    out[kDisplayMode] = static_cast<std::uint8_t>(r.displayMode);
    out[kSignModel] = static_cast<std::uint8_t>(r.signModel);
    out[kLinkKind] = static_cast<std::uint8_t>(r.linkKind);
    put16(out, kPortBase, r.portBase);
    put16(out, kLinkDivisor, r.linkDivisor);
    return out;
}

void decodeConfigOver(std::span<const std::uint8_t> bytes, ConfigRecord& r) {
    // A short file overwrites only the bytes it holds.
    std::array<std::uint8_t, kConfigFileSize> image = encodeConfig(r);
    // Bytes beyond 208 are ignored. A cut can fall inside a field: 199 bytes replace only the low
    // byte of signLength, and its high byte keeps the record's old value.
    std::copy_n(bytes.begin(), std::min(bytes.size(), kConfigFileSize), image.begin());
    std::copy_n(image.begin() + kSalesOrder, 6, r.salesOrder.begin());
    for (std::size_t i = 0; i < 3; ++i) {
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(kCustomer + 32 * i), 32,
                    r.customer[i].begin());
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(kInstaller + 32 * i), 32,
                    r.installer[i].begin());
    }
    // The shift binds tighter than the OR, so the second byte becomes the high half: 50h, 00h
    // gives 80.
    r.signLength = static_cast<std::uint16_t>(image[kSignLength] | image[kSignLength + 1] << 8);
    r.lineCount = image[kLineCount];
    r.displayMode = static_cast<char>(image[kDisplayMode]);
    r.signModel = static_cast<char>(image[kSignModel]);
    r.linkKind = static_cast<char>(image[kLinkKind]);
    r.portBase = static_cast<std::uint16_t>(image[kPortBase] | image[kPortBase + 1] << 8);
    r.linkDivisor = static_cast<std::uint16_t>(image[kLinkDivisor] | image[kLinkDivisor + 1] << 8);
}

}  // namespace gm::config
