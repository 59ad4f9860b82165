#pragma once
// The sign command protocol: two-letter commands ending in CR, replies ending in ACK, NAK or a
// text through BEL and CR, and load frames of checksummed 128-byte blocks. Half duplex, station
// first: every command is answered before the next is sent.
//
// Pure pieces (command builders, ReplyReader, LoadFrame and the frame builders, the status-line
// composition, parseGraphicTable) touch no device; the exchanges (sendCommand, readReply,
// wakeSign, sendFrame, endLink, composeStatusLines, showSignText) run over link.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "comm/link.h"
#include "wire/sign_protocol.h"

namespace gm::comm {

// The wire's control bytes, commands and frame sizes, by their names (wire/sign_protocol.h).
using namespace wire;

// "CL mm/dd/yy hh:mm\r" (18 bytes), two digits each with leading zeros; the year's last two digits.
std::string clockCommand(int month, int day, int year, int hour, int minute);
// "OL +d\r" / "OL -d\r" (6 bytes): "+" for 0 or more, the absolute value as one digit. The offset
// is clamped to -9..9 (the field editor allows no more).
std::string offsetCommand(int degrees);
// "PL " followed by the digits and CR. Only the first 8 characters of `digits` are used; the
// caller gives 1 to 8 digits.
std::string presetCommand(std::string_view digits);
// "PC nnn\r" (7 bytes) for a graphic number 101-200.
std::string clearGraphicCommand(int number);

// --- Replies ------------------------------------------------------------------------------------
inline constexpr std::size_t REPLY_AREA_SIZE = 4096;

enum class ReplyEnd { Ack, Nak, Text };

// The bytes of one reply, from its first byte up to and including the byte that ends it (ACK,
// NAK, or the CR after a BEL); at most REPLY_AREA_SIZE bytes are kept, the rest are dropped.
struct SignReply {
    std::string bytes;
    ReplyEnd end = ReplyEnd::Nak;
    bool cut = false;            // longer than the reply area
    std::size_t textLength = 0;  // bytes kept before the terminator (the ACK or NAK, the BEL)
    // The reply's characters before its terminator.
    std::string_view text() const { return std::string_view(bytes).substr(0, textLength); }
};

// Reads a reply byte by byte. ACK ends it (success), NAK ends it (failure); after a BEL every
// byte is appended until a CR has been appended (success). Bytes before the terminator stay.
class ReplyReader {
  public:
    // True when `byte` completed the reply; take it with reply(). Bytes fed after completion
    // start a new reply.
    bool feed(std::uint8_t byte);
    const SignReply& reply() const { return reply_; }
    void reset();

  private:
    SignReply reply_;
    bool afterBel_ = false, complete_ = false;
};

// Polls receiveByte and the keyboard until a reply ends. The reply, or nothing on NAK, ESC, a time
// limit, a lost carrier (DCD falling, or on a modem link a NO CARRIER result as the reply); the
// callers say "NAK received or Interrupted by user", and lastLinkFault says which. Other keys are
// ignored.
std::optional<SignReply> readReply();
// True when `bytes`, a reply so far, are a modem's NO CARRIER result and nothing else ("3" or the
// words, between line ends).
bool noCarrierResult(std::string_view bytes);

// Sends the bytes with sendByte, then readReply.
std::optional<SignReply> sendCommand(std::string_view bytes);

// Two pauseLink, flushReceive, BS, readReply: true unless that fails (a NAK fails it).
bool wakeSign();

// endLink: "TERMINATING LINK" at row 17, column 20; flushReceive, pauseLink, "GO\r", no reply read.
void endLink();

// --- Load frames --------------------------------------------------------------------------------
using FrameBlock = std::array<std::uint8_t, BLOCK_SIZE>;

// A LoadFrame being built or sent: the STX is implied before block 1. Kept apart from the reply
// area, so retries resend stored bytes.
struct LoadFrame {
    std::array<FrameBlock, MAX_BLOCKS> blocks{};
    std::size_t closedBlocks = 0;  // blocks complete and ready to send
    std::size_t filled = 0;        // payload bytes in the open block
    bool open = false;
    bool overflow = false;  // a byte did not fit in 92 blocks; the frame must not be sent
    std::span<const FrameBlock> ready() const { return {blocks.data(), closedBlocks}; }
};

// Opens block 1 (SOH, 01h, FEh, 128 zero payload bytes) and forgets any earlier frame.
void startFrame(LoadFrame& frame);
// Stores the next payload byte; the 128th closes the block (16-bit sum of its 131 bytes, low byte
// first) and opens the next number. A byte beyond 92 blocks sets `overflow` and is dropped.
void putFrameByte(LoadFrame& frame, std::uint8_t byte);
// Closes the block in progress, even one with nothing written yet (it goes out all zero).
void closeFrame(LoadFrame& frame);
// The 16-bit sum of a block's first 131 bytes.
std::uint16_t blockChecksum(const FrameBlock& block);

// The frames. Each writes the type header, its fields, the data and EOT, then closeFrame; when
// the EOT lands on byte 128 an all-zero block follows. False (and nothing to send) when the
// frame would not fit 92 blocks or the input is malformed.
//   ML: "ML" 01h, the first 18 bytes of the message's table entry, the record through its 80h.
bool buildMessageFrame(LoadFrame& frame, std::span<const std::uint8_t, 18> entry,
                       std::span<const std::uint8_t> record);
//   SL: "SL" 01h, the entry's 18 bytes (immediate: bytes 0-3, "0$ON_", bytes 9-17), the record
//   through its terminating 00h.
bool buildSequenceFrame(LoadFrame& frame, std::span<const std::uint8_t, 18> entry,
                        std::span<const std::uint8_t> record, bool immediate);
//   GL: "GL" 04h, the number as 3 digits, the save date packed (year-1980)*512+month*32+day and the
//   time (hour high, minute low), both low byte first, header bytes 1-20, the speed digit, frames,
//   width (16-bit, low first), height; then frames x width x ((height+1)/8) column bytes.
//   `header` is the graphic's 33-byte header; `columns` must hold exactly that many bytes.
bool buildGraphicFrame(LoadFrame& frame, int number, std::span<const std::uint8_t, 33> header,
                       std::span<const std::uint8_t> columns);
// The 4-byte stamp a sign reports for a graphic with this header (date high, date low, hour,
// minute), for comparing with parseGraphicTable's.
std::array<std::uint8_t, 4> graphicStamp(std::span<const std::uint8_t, 33> header);

// The retry rule of sendFrame, as a pure decision: after a reply to a block, what next.
enum class BlockVerdict { Next, Resend, Fail };
struct FrameRetries {
    std::size_t naks = 0;  // in this frame, never reset between blocks
    // A reply (nullopt: accepted) or its fault. A NAK counts: Resend until the tenth, then Fail.
    // Any other fault (ESC, a time limit, a lost carrier) fails the frame at once.
    BlockVerdict afterReply(std::optional<LinkFault> fault);
};

// Sends a built frame block by block: " Block <nn>" (blocks still to send, two digits) at the
// cursor, the cursor put back; STX before the first send of block 1 only; readReply after each.
// A NAK: four beeps and a resend, until the frame's tenth NAK fails it (false). ESC, a time limit
// or a lost carrier fail it at once, with four beeps and no resend. Any other reply accepts the
// block. After the last: EOT alone, true. The caller reads the final reply: "OK"
// at its start is normal, any other text goes to showSignText. An overflowed frame is not sent.
bool sendFrame(const LoadFrame& frame);

// --- Status -------------------------------------------------------------------------------------
inline constexpr std::size_t STATUS_WIDTH = 75;

struct StatusLines {
    std::string status = std::string(STATUS_WIDTH, ' ');      // the 75-character status text
    std::string secondLine = std::string(STATUS_WIDTH, ' ');  // from "TI", 75 characters
};

// The status text from an "AI" reply. For the three error kinds (position 0 "N", "S", "R") the
// whole text with revision (39-42) and location (19-27), and `error` is true; otherwise the start
// ("in "POWER" mode ", or ON/OFF "OPERATING" from SCHEDULE/IMMEDIATE) to which the clock is added.
// Positions the reply does not reach count as blanks.
struct AiStatus {
    std::string text;
    bool error = false;
};
AiStatus statusFromAi(const SignReply& ai);
// The status text completed with the first 14 characters of the "CI" reply and "." (75 wide).
std::string statusWithClock(std::string_view start, const SignReply& ci);
// The second line from a "TI" reply: its characters up to and including the first "." (at most
// 75), blanks after.
std::string secondLineFromTi(const SignReply& ti);

// Runs "AI", then (unless the sign reports an error) "CI" and "TI", and updates `lines` (an error
// leaves the second line as it was). False when any command fails: the link fails.
bool composeStatusLines(StatusLines& lines);

// The sign's clock from a "CI" reply: its first 14 characters (mm/dd/yy hh:mm), blanks where the
// reply is shorter.
std::string clockFromCi(const SignReply& ci);

// --- Graphic table ------------------------------------------------------------------------------
using GraphicStamp = std::array<std::uint8_t, 4>;     // all zero: absent
using GraphicStamps = std::array<GraphicStamp, 100>;  // graphic 101 first

// Parses a "GI" reply's text: per line (ended by CR) a 3-digit number (each character's low four
// bits), then hex pairs at characters 4-5, 6-7, 9-10, 11-12. "<" at a line's start, number 000,
// or the end of the text ends the table; numbers outside 101-200 are skipped, and so is a line too
// short for its stamp.
GraphicStamps parseGraphicTable(std::string_view text);
inline bool graphicPresent(const GraphicStamp& s) {
    return s[0] != 0;
}

// Clears the work area (559 cyan cells from row 17, column 0, on the current page), writes the
// reply's characters up to but not including its first "." at row 17, column 20, and waits for a
// key (not echoed).
void showSignText(const SignReply& reply);

}  // namespace gm::comm
