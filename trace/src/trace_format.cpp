// Trace lines as text.

#include "trace/trace_format.h"

#include <cstdio>

namespace gm::trace {

// Turns decoded lines into printable text: formatTraceLine() sets time, port and direction before
// the decoding and appends the raw bytes in hex, while readableBytes() supplies the spelling the
// decodings are built from.
std::string readableBytes(std::string_view bytes) {
    static constexpr const char* kNames[32] = {
        "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
        "VT",  "",    "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
        "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US"};
    std::string out;
    for (char c : bytes) {
        // Where char is signed, bytes from 80h up would be negative and index before the table.
        auto b = static_cast<unsigned char>(c);
        // Form feed's name would read as the byte FFh: it is shown by its number instead.
        if (b < 0x20 && b != 0x0C) {
            out += '<';
            out += kNames[b];
            out += '>';
        } else if (b >= 0x20 && b < 0x7F && c != '<' && c != '"') {
            // '<' and '"' are left to the hex branch, as <3C> and <22>, so they cannot pass for a
            // byte name or a closing quote.
            out += c;
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "<%02X>", b);
            out += buf;
        }
    }
    return out;
}

std::string formatTraceLine(const TraceLine& line) {
    char head[48];
    // Nanoseconds to seconds: 12345678000 becomes 12.345678.
    double seconds = static_cast<double>(line.at.count()) / 1e9;
    std::snprintf(head, sizeof head, "%12.6f %03X %s ", seconds, line.port, line.direction.c_str());
    std::string out = head;
    out += line.decoding;
    if (!line.bytes.empty()) {
        out += "  [";
        for (std::size_t i = 0; i < line.bytes.size(); ++i) {
            char buf[4];
            // Room for a space, two digits and the terminator; the first byte has no space.
            std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", line.bytes[i]);
            out += buf;
        }
        out += ']';
    }
    return out;
}

}  // namespace gm::trace
