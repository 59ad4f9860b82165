#pragma once
// The configuration and position rules the message editor applies before it stores a byte.

#include <cstddef>
#include <cstdint>
#include <span>

#include "config/config_record.h"

namespace gm::message {

enum class EntryVerdict {
    Accepted,
    NotStorable,              // 00h: an empty cell, never a record byte
    ModeCodeOnly,             // position 0 takes PANEL_MODE or TRAVEL_SPEED_1-4 only
    EndCodeOnly,              // the last position (479) takes END_OF_MESSAGE only
    NoRoom,                   // the cursor is past the last position
    RefusedByModel,           // BIRCH: 81h-86h; CEDAR: 81h-84h
    RefusedByLines,           // 96h, B3h, 92h, 9Eh need 2 lines or more; 93h, 9Fh need 3
    NotInPicture,             // inside a picture reference: not a digit, ",", space, "]", 0Dh, 80h+
    TooManyDigits,            // inside a picture reference: three digits are pending already
    SeparatorOutsidePicture,  // "," outside a picture reference
};

// Whether `byte` may be stored at `cursor` of the editor's `buffer` (the record so far, 00h in
// the cells after it) for the installation `configuration`. A picture reference is open when the
// last bracket before the cursor opens one ("[" or "{"); its pending digits are those directly
// before the cursor. Pure: looks at nothing else and changes nothing.
EntryVerdict checkEntry(std::span<const std::uint8_t> buffer, std::size_t cursor, std::uint8_t byte,
                        const config::ConfigRecord& configuration);

// Whether a picture reference is open at `cursor`: the last bracket before it opens one.
bool pictureReferenceOpen(std::span<const std::uint8_t> buffer, std::size_t cursor);

inline bool entryAccepted(std::span<const std::uint8_t> buffer, std::size_t cursor,
                          std::uint8_t byte, const config::ConfigRecord& configuration) {
    return checkEntry(buffer, cursor, byte, configuration) == EntryVerdict::Accepted;
}

}  // namespace gm::message
