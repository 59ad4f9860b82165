#pragma once
// What travels on the line between the station and a sign: the control bytes, the commands sent
// exactly as written, and the load frame's sizes. The station (comm/), the virtual signs (sign/)
// and the trace reader (trace/) all speak it, so it is written once, here.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace gm::wire {

// --- Control bytes ------------------------------------------------------------------------------
inline constexpr std::uint8_t SOH = 0x01;  // opens a load frame's block
inline constexpr std::uint8_t STX = 0x02;  // opens a load frame
inline constexpr std::uint8_t EOT = 0x04;  // ends a load frame's data
inline constexpr std::uint8_t ACK = 0x06;
inline constexpr std::uint8_t BEL = 0x07;  // a text reply's end, before its CR
inline constexpr std::uint8_t BS = 0x08;   // wakes the sign
inline constexpr std::uint8_t LF = 0x0A;
inline constexpr std::uint8_t CR = 0x0D;  // ends a command, and a text reply
inline constexpr std::uint8_t NAK = 0x15;
inline constexpr std::uint8_t SYN = 0x16;  // the pause byte

// --- Commands, sent exactly as written ----------------------------------------------------------
inline constexpr std::string_view AI_COMMAND = "AI\r";  // status
inline constexpr std::string_view CI_COMMAND = "CI\r";  // clock: mm/dd/yy hh:mm
inline constexpr std::string_view TI_COMMAND = "TI\r";  // second status line
inline constexpr std::string_view UI_COMMAND = "UI\r";  // user count at characters 2-9
inline constexpr std::string_view SI_COMMAND = "SI\r";  // sequence table
inline constexpr std::string_view MI_COMMAND = "MI\r";  // message table
inline constexpr std::string_view GI_COMMAND = "GI\r";  // user graphic table
inline constexpr std::string_view AC_COMMAND = "AC\r";  // clear all data
inline constexpr std::string_view SC_COMMAND = "SC\r";  // clear sequences
inline constexpr std::string_view MC_COMMAND = "MC\r";  // clear messages
inline constexpr std::string_view GC_COMMAND = "GC\r";  // clear user graphics
inline constexpr std::string_view GO_COMMAND = "GO\r";  // end of the link, no reply read

// --- Load frames --------------------------------------------------------------------------------
inline constexpr std::size_t BLOCK_SIZE = 133;  // SOH, number, its complement, payload, 2-byte sum
inline constexpr std::size_t BLOCK_PAYLOAD = 128;
inline constexpr std::size_t MAX_BLOCKS = 92;
inline constexpr std::size_t MAX_NAKS = 10;  // the tenth NAK in one frame fails it

}  // namespace gm::wire
