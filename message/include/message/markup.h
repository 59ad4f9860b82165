#pragma once
// Messages as text. Printable characters (space to "~") stand for themselves, "{{" for "{"; every
// named code of the record is "{name}" (data/message_codes.h), a picture reference "[N]" of one
// number is "{picture N}" (1-100) or "{graphic N}" (user graphic N, stored as 100 + N), and a byte
// without a name is "{xNN}". Line breaks are layout only; a line that starts with "#" is a
// comment. Every record, valid or not, has exactly one text form, the one writeMarkup gives;
// readMarkup takes that form back to the same bytes, and any other text it accepts to the bytes
// whose text form is the normalised one.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm::message {

// A place in a text: line and column from 1, the column counted in bytes.
struct TextPlace {
    int line = 1;
    int column = 1;
    bool operator==(const TextPlace&) const = default;
};

struct MarkupFault {
    TextPlace place;
    std::string reason;
};

struct MarkupRead {
    std::optional<MarkupFault> fault;  // the first fault; then `bytes` are those before it
    std::vector<std::uint8_t> bytes;   // the record without its end code
    std::vector<TextPlace> places;     // where each byte was written, one a byte
    TextPlace end;                     // after the last character of the text
};

// Reads a text of the markup (a UTF-8 byte order mark at its start is passed over): unknown names,
// unclosed braces, numbers out of range, characters that are not printable and anything after {end}
// are faults. A text of any length is read; the entry rules and the record's limits are the
// compose's business.
MarkupRead readMarkup(std::string_view text);

// The text form of a record: `record` through its first 80h (all of it when it has none; the 80h
// is not written). A line break follows each code that ends a panel, unless the next byte is "#";
// the text ends with one. A "#" that starts the text is written {x23}, and a space that ends it
// {space}, so that neither a comment nor a trimmed line changes the message.
std::string writeMarkup(std::span<const std::uint8_t> record);

// The markup of one byte as writeMarkup writes it outside a picture form ("A", "{{", "{panel}",
// "{x94}").
std::string byteMarkup(std::uint8_t byte);

// Whether `byte` ends a panel: END_OF_PANEL, the transition effects, SHOW_FLUSH_LEFT and
// SHOW_FLUSH_RIGHT.
bool endsPanel(std::uint8_t byte);

}  // namespace gm::message
