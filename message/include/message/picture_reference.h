#pragma once
// Picture references in a message record: "[" (or "{") opens one, digits make a picture number,
// "," separates two numbers, "]" (or "}") closes it. The picture number is the value of the last
// three digits; a space, END_OF_PANEL or a control code inside the brackets ends the pending
// number (the picture is drawn) and leaves the reference open.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace gm::message {

// Reads a record one byte at a time and tells at which bytes a picture is drawn, the way the
// interpreter walks it: the last three bytes seen inside the brackets are kept as digit slots,
// each counting with its low four bits.
class PictureReferenceReader {
  public:
    // The picture number drawn at this byte, or nullopt when none is: 0-999 from digits, up to
    // 1665 when other bytes stood in the brackets. Number 0 and those above 200 are drawn as
    // nothing (selectPicture).
    std::optional<std::uint16_t> feed(std::uint8_t b);
    bool referenceOpen() const { return open_; }
    // Forgets pending digits and closes the reference: the start of a message.
    void reset() { *this = PictureReferenceReader{}; }

  private:
    std::optional<std::uint16_t> flush();
    bool slotsEmpty() const { return slots_[0] == 0 && slots_[1] == 0 && slots_[2] == 0; }

    bool open_ = false;
    std::array<std::uint8_t, 3> slots_{};  // oldest first; 00h: no digit
};

enum class PictureSource {
    None,         // 0 and above 200: nothing is drawn
    BuiltIn,      // 1-100: the picture library
    UserGraphic,  // 101-200: user graphic number - 100
};

struct PictureSelection {
    PictureSource source = PictureSource::None;
    int index = 0;  // 1-100 within its source; 0 for None
    bool operator==(const PictureSelection&) const = default;
};

PictureSelection selectPicture(std::uint16_t number);

// The picture numbers drawn by the record in `bytes`, in order, through its first 80h.
std::vector<std::uint16_t> pictureNumbers(std::span<const std::uint8_t> bytes);

}  // namespace gm::message
