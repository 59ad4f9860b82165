// The text form of a record: one way to write each byte, a picture form for the references the
// editor makes, and a line break after each panel.

#include <cstdio>

#include "data/message_codes.h"
#include "message/entry_rules.h"
#include "message/markup.h"
#include "message/message_record.h"

namespace gm::message {

namespace {

constexpr int kUserGraphicBase = 100;
constexpr int kLastPicture = 200;

bool isDigit(std::uint8_t b) {
    return b >= '0' && b <= '9';
}

// "{picture N}" or "{graphic N}" for a reference "[N]" of one number 1-200 written as the editor
// writes it (no leading zero) at `at`, outside an open reference; nullopt otherwise. `length` is
// set to the bytes it stands for.
std::optional<std::string> pictureForm(std::span<const std::uint8_t> bytes, std::size_t at,
                                       std::size_t& length) {
    if (bytes[at] != data::PICTURE_OPEN || pictureReferenceOpen(bytes, at)) return std::nullopt;
    std::size_t end = at + 1;
    int number = 0;
    while (end < bytes.size() && isDigit(bytes[end]) && end - at <= 3)
        number = number * 10 + (bytes[end++] - '0');
    const std::size_t digits = end - at - 1;
    if (digits == 0 || digits > 3 || bytes[at + 1] == '0' || end >= bytes.size() ||
        bytes[end] != data::PICTURE_CLOSE || number > kLastPicture)
        return std::nullopt;
    length = end - at + 1;
    if (number <= kUserGraphicBase) return "{picture " + std::to_string(number) + "}";
    return "{graphic " + std::to_string(number - kUserGraphicBase) + "}";
}

}  // namespace

bool endsPanel(std::uint8_t b) {
    return b == data::END_OF_PANEL || (b >= data::EFFECT_SCROLL_UP && b <= data::EFFECT_TYPE_ON) ||
           b == data::SHOW_FLUSH_LEFT || b == data::SHOW_FLUSH_RIGHT ||
           (b >= data::EFFECT_SHUTTER && b <= data::EFFECT_SPREAD) || b == data::EFFECT_SPARKLE ||
           b == data::EFFECT_DISSOLVE;
}

std::string byteMarkup(std::uint8_t b) {
    if (b == '{') return "{{";
    if (b >= 0x20 && b <= 0x7E) return std::string(1, static_cast<char>(b));
    std::string_view name = data::messageCodeMarkup(b);
    if (!name.empty()) return "{" + std::string(name) + "}";
    char hex[8];
    std::snprintf(hex, sizeof hex, "{x%02X}", b);
    return hex;
}

std::string writeMarkup(std::span<const std::uint8_t> record) {
    const std::size_t length = messageRecordLength(record);
    std::span<const std::uint8_t> bytes = length ? record.first(length - 1) : record;
    std::string text;
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t used = 1;
        const std::uint8_t b = bytes[i];
        if (std::optional<std::string> picture = pictureForm(bytes, i, used)) {
            text += *picture;
        } else if (i == 0 && b == '#') {
            text += "{x23}";
        } else if (b == ' ' && i + 1 == bytes.size()) {
            text += "{space}";
        } else {
            text += byteMarkup(b);
        }
        i += used;
        if (endsPanel(b) && i < bytes.size() && bytes[i] != '#') text += '\n';
    }
    if (text.empty() || text.back() != '\n') text += '\n';
    return text;
}

}  // namespace gm::message
