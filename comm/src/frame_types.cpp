// The three load frames: messages (ML), sequences (SL) and user graphics (GL).

#include "comm/protocol.h"

namespace gm::comm {

namespace {

void putBytes(LoadFrame& frame, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) putFrameByte(frame, b);
}

// Low byte first: 1C6Fh goes out as 6Fh, 1Ch.
void putWord(LoadFrame& frame, std::uint16_t word) {
    putFrameByte(frame, static_cast<std::uint8_t>(word & 0xFF));
    putFrameByte(frame, static_cast<std::uint8_t>(word >> 8));
}

// Starts the frame, so it must come before any other byte is put; the builders check their input
// first and leave the frame untouched when they refuse it.
void putHeader(LoadFrame& frame, char kind, std::uint8_t third) {
    startFrame(frame);
    putFrameByte(frame, static_cast<std::uint8_t>(kind));
    putFrameByte(frame, 'L');
    putFrameByte(frame, third);
}

bool finish(LoadFrame& frame) {
    putFrameByte(frame, EOT);
    closeFrame(frame);
    // Overflow is tested once, here, so the builders need not check after each byte. On false the
    // frame must not be sent.
    return !frame.overflow;
}

// A record up to and including its terminator; false when the terminator is missing.
std::optional<std::span<const std::uint8_t>> throughTerminator(std::span<const std::uint8_t> record,
                                                               std::uint8_t terminator) {
    // Bytes behind the first terminator are left out, so a record padded to a fixed size sends
    // only its used part.
    for (std::size_t i = 0; i < record.size(); ++i)
        if (record[i] == terminator) return record.first(i + 1);
    return std::nullopt;
}

constexpr std::uint8_t kEndOfMessage = 0x80;

std::uint16_t packedDate(std::span<const std::uint8_t, 33> header) {
    // The year is a 16-bit word, low byte first, followed by day and month. The result is the DOS
    // date format: 15 March 1994 gives 14 * 512 + 3 * 32 + 15 = 7279, or 1C6Fh.
    int year = header[22] | header[23] << 8;
    int day = header[24], month = header[25];
    return static_cast<std::uint16_t>((year - 1980) * 512 + month * 32 + day);
}

std::uint16_t packedTime(std::span<const std::uint8_t, 33> header) {
    // The header already holds the time packed, low byte first, so the two bytes are only joined.
    return static_cast<std::uint16_t>(header[27] << 8 | header[26]);
}

}  // namespace

bool buildMessageFrame(LoadFrame& frame, std::span<const std::uint8_t, 18> entry,
                       std::span<const std::uint8_t> record) {
    // The record's bytes go unchanged through its end code; content bytes never take 80h.
    auto body = throughTerminator(record, kEndOfMessage);
    if (!body) return false;
    putHeader(frame, 'M', 0x01);
    putBytes(frame, entry);
    putBytes(frame, *body);
    return finish(frame);
}

bool buildSequenceFrame(LoadFrame& frame, std::span<const std::uint8_t, 18> entry,
                        std::span<const std::uint8_t> record, bool immediate) {
    auto body = throughTerminator(record, 0x00);
    if (!body) return false;
    putHeader(frame, 'S', 0x01);
    if (immediate) {
        static constexpr std::uint8_t kImmediate[] = {'0', '$', 'O', 'N', '_'};
        // Five bytes of the header, 4 to 8, are replaced by "0$ON_": 4 + 5 + 9 is again 18, so the
        // frame keeps its layout.
        putBytes(frame, entry.first(4));
        putBytes(frame, kImmediate);
        putBytes(frame, entry.subspan(9, 9));
    } else {
        putBytes(frame, entry);
    }
    putBytes(frame, *body);
    return finish(frame);
}

bool buildGraphicFrame(LoadFrame& frame, int number, std::span<const std::uint8_t, 33> header,
                       std::span<const std::uint8_t> columns) {
    if (number < 101 || number > 200) return false;
    std::size_t frames = header[28] | header[29] << 8;
    std::size_t width = header[30] | header[31] << 8;
    std::size_t height = header[32];
    // The columns must be exactly as long as the header says, since those sizes are sent along
    // with them. Each column takes (height + 1) / 8 bytes: height 7 needs one, height 15 two, so 2
    // frames of width 10 and height 15 need 40 bytes.
    if (columns.size() != frames * width * ((height + 1) / 8)) return false;
    putHeader(frame, 'G', 0x04);
    putFrameByte(frame, static_cast<std::uint8_t>('0' + number / 100));
    putFrameByte(frame, static_cast<std::uint8_t>('0' + number / 10 % 10));
    putFrameByte(frame, static_cast<std::uint8_t>('0' + number % 10));
    putWord(frame, packedDate(header));
    putWord(frame, packedTime(header));
    putBytes(frame, header.subspan(1, 20));
    // Turns a value from 0 to 9 into its digit character.
    putFrameByte(frame, static_cast<std::uint8_t>(header[21] + 0x30));
    putBytes(frame, header.subspan(28, 5));
    putBytes(frame, columns);
    return finish(frame);
}

// High bytes first, unlike putWord, because parseGraphicTable stores the sign's stamps in this
// order and the two arrays are compared byte for byte.
std::array<std::uint8_t, 4> graphicStamp(std::span<const std::uint8_t, 33> header) {
    std::uint16_t date = packedDate(header);
    return {static_cast<std::uint8_t>(date >> 8), static_cast<std::uint8_t>(date & 0xFF),
            header[27], header[26]};
}

}  // namespace gm::comm
