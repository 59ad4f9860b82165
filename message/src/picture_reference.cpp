/*
 * Finds the picture numbers in message bytes without drawing anything. The reader takes one byte
 * at a time, collects characters while a reference is open and hands out the number when a later
 * byte ends it.
 */
#include "message/picture_reference.h"

#include "data/message_codes.h"

namespace gm::message {

std::optional<std::uint16_t> PictureReferenceReader::flush() {
    if (slotsEmpty()) return std::nullopt;
    // The slots fill from the right, so "12" leaves the first one empty and gives 0 + 10 + 2 = 12.
    // They are emptied afterwards so that a number is handed out once.
    auto n = static_cast<std::uint16_t>(100 * (slots_[0] & 0x0F) + 10 * (slots_[1] & 0x0F) +
                                        (slots_[2] & 0x0F));
    slots_ = {};
    return n;
}

std::optional<std::uint16_t> PictureReferenceReader::feed(std::uint8_t b) {
    switch (b) {
        case data::PICTURE_OPEN:
        case data::PICTURE_OPEN_ALT: open_ = true; return std::nullopt;
        case data::PICTURE_CLOSE:
        case data::PICTURE_CLOSE_ALT: {
            auto drawn = flush();
            open_ = false;
            return drawn;
        }
        case data::PICTURE_SEPARATOR:
        case data::END_OF_PANEL:
        case ' ': return flush();
        default: break;
    }
    // Other control codes end the number but leave the reference open; only a closing bracket ends
    // that.
    if (b >= 0x80) return flush();
    if (open_) slots_ = {slots_[1], slots_[2], b};
    return std::nullopt;
}

// Number 107 is user graphic 7. Zero and numbers above 200 give the default selection.
PictureSelection selectPicture(std::uint16_t number) {
    if (number >= 1 && number <= 100) return {PictureSource::BuiltIn, number};
    if (number >= 101 && number <= 200) return {PictureSource::UserGraphic, number - 100};
    return {};
}

std::vector<std::uint16_t> pictureNumbers(std::span<const std::uint8_t> bytes) {
    std::vector<std::uint16_t> numbers;
    PictureReferenceReader reader;
    for (std::uint8_t b : bytes) {
        // The end code flushes a pending number like any control code, then ends the record.
        if (auto n = reader.feed(b)) numbers.push_back(*n);
        if (b == data::END_OF_MESSAGE) break;
    }
    return numbers;
}

}  // namespace gm::message
