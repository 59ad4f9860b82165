#pragma once
// What a load frame carries, read from its payload (the bytes of its blocks, one after the other):
// the type header, the type's header fields, the object's data and the EOT.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace gm::sign {

// ML: a message; `entry` is the first 18 bytes of its table entry, `record` the record through 80h.
struct StoredMessage {
    std::string name;  // "HELLO", from the entry's file name
    std::array<std::uint8_t, 18> entry{};
    std::vector<std::uint8_t> record;
};

// SL: a sequence; `name` is its 12-character file name (the schedule), `record` ends in its NUL.
struct StoredSequence {
    std::string name;
    std::array<std::uint8_t, 18> entry{};
    std::vector<std::uint8_t> record;
};

// GL: a user graphic; `header` is the 33 bytes after the type header (number, packed date and
// time, name, speed, fields, columns, height), `data` the column bytes.
struct StoredGraphic {
    int number = 0;  // 101-200
    std::array<std::uint8_t, 33> header{};
    std::vector<std::uint8_t> data;

    std::uint16_t packedDate() const {
        return static_cast<std::uint16_t>(header[3] | header[4] << 8);
    }
    int hour() const { return header[6]; }
    int minute() const { return header[5]; }
    std::string title() const;  // the name, trailing blanks and the saved mark left off
};

using StoredObject = std::variant<StoredMessage, StoredSequence, StoredGraphic>;

struct FrameContent {
    std::optional<StoredObject> object;
    std::string problem;  // when there is no object: why, as the sign says it (ends in ".")
};

FrameContent readLoadFrame(const std::vector<std::uint8_t>& payload);

// Names as the station makes them; also what the sign's files are called, so they are checked
// before a path is built from them.
bool validMessageName(const std::string& name);
bool validSequenceName(const std::string& name);

}  // namespace gm::sign
