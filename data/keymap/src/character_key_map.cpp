// The character half of the message editor's keyboard map, one line per character code. Control
// characters store the control codes; printable characters store themselves, except the few the
// sign has no glyph for, which store a look-alike or are refused.

#include "data/keymap.h"

namespace gm::data {

const std::array<std::uint8_t, 128> CHARACTER_KEY_MAP = {
    0x00,  // 00h
    0x8A,  // 01h Ctrl-A
    0x92,  // 02h Ctrl-B
    0x00,  // 03h Ctrl-C
    0x85,  // 04h Ctrl-D
    0xAF,  // 05h Ctrl-E
    0x86,  // 06h Ctrl-F
    0x8D,  // 07h Ctrl-G
    0x81,  // 08h Ctrl-H, Backspace
    0xAA,  // 09h Ctrl-I, Tab
    0x82,  // 0Ah Ctrl-J
    0x83,  // 0Bh Ctrl-K
    0x84,  // 0Ch Ctrl-L
    0x0D,  // 0Dh Enter
    0x93,  // 0Eh Ctrl-N
    0xAC,  // 0Fh Ctrl-O
    0xAE,  // 10h Ctrl-P
    0x8C,  // 11h Ctrl-Q
    0x87,  // 12h Ctrl-R
    0x8B,  // 13h Ctrl-S
    0x88,  // 14h Ctrl-T
    0xAB,  // 15h Ctrl-U
    0x91,  // 16h Ctrl-V
    0x00,  // 17h Ctrl-W
    0x90,  // 18h Ctrl-X
    0x89,  // 19h Ctrl-Y
    0x8F,  // 1Ah Ctrl-Z
    0x1B,  // 1Bh Esc, never reached
    0xAD,  // 1Ch Ctrl-backslash
    0x00,  // 1Dh Ctrl-]
    0x00,  // 1Eh Ctrl-^
    0x00,  // 1Fh Ctrl-_
    0x20,  // 20h space
    0x21,  // 21h '!'
    0x27,  // 22h double quote stores the apostrophe
    0x23,  // 23h '#'
    0x24,  // 24h '$'
    0x25,  // 25h '%'
    0x26,  // 26h '&'
    0x27,  // 27h apostrophe
    0x28,  // 28h '('
    0x29,  // 29h ')'
    0x2A,  // 2Ah '*'
    0x2B,  // 2Bh '+'
    0x2C,  // 2Ch ','
    0x2D,  // 2Dh '-'
    0x2E,  // 2Eh '.'
    0x2F,  // 2Fh '/'
    0x30,  // 30h '0'
    0x31,  // 31h '1'
    0x32,  // 32h '2'
    0x33,  // 33h '3'
    0x34,  // 34h '4'
    0x35,  // 35h '5'
    0x36,  // 36h '6'
    0x37,  // 37h '7'
    0x38,  // 38h '8'
    0x39,  // 39h '9'
    0x3A,  // 3Ah ':'
    0x3A,  // 3Bh semicolon stores the colon
    0x3C,  // 3Ch '<'
    0x3D,  // 3Dh '='
    0x3E,  // 3Eh '>'
    0x3F,  // 3Fh '?'
    0x40,  // 40h '@'
    0x41,  // 41h 'A'
    0x42,  // 42h 'B'
    0x43,  // 43h 'C'
    0x44,  // 44h 'D'
    0x45,  // 45h 'E'
    0x46,  // 46h 'F'
    0x47,  // 47h 'G'
    0x48,  // 48h 'H'
    0x49,  // 49h 'I'
    0x4A,  // 4Ah 'J'
    0x4B,  // 4Bh 'K'
    0x4C,  // 4Ch 'L'
    0x4D,  // 4Dh 'M'
    0x4E,  // 4Eh 'N'
    0x4F,  // 4Fh 'O'
    0x50,  // 50h 'P'
    0x51,  // 51h 'Q'
    0x52,  // 52h 'R'
    0x53,  // 53h 'S'
    0x54,  // 54h 'T'
    0x55,  // 55h 'U'
    0x56,  // 56h 'V'
    0x57,  // 57h 'W'
    0x58,  // 58h 'X'
    0x59,  // 59h 'Y'
    0x5A,  // 5Ah 'Z'
    0x5B,  // 5Bh '['
    0x00,  // 5Ch backslash
    0x5D,  // 5Dh ']'
    0x5E,  // 5Eh '^'
    0x2D,  // 5Fh underscore stores the hyphen
    0xB1,  // 60h grave accent stores N_TILDE
    0x61,  // 61h 'a'
    0x62,  // 62h 'b'
    0x63,  // 63h 'c'
    0x64,  // 64h 'd'
    0x65,  // 65h 'e'
    0x66,  // 66h 'f'
    0x67,  // 67h 'g'
    0x68,  // 68h 'h'
    0x69,  // 69h 'i'
    0x6A,  // 6Ah 'j'
    0x6B,  // 6Bh 'k'
    0x6C,  // 6Ch 'l'
    0x6D,  // 6Dh 'm'
    0x6E,  // 6Eh 'n'
    0x6F,  // 6Fh 'o'
    0x70,  // 70h 'p'
    0x71,  // 71h 'q'
    0x72,  // 72h 'r'
    0x73,  // 73h 's'
    0x74,  // 74h 't'
    0x75,  // 75h 'u'
    0x76,  // 76h 'v'
    0x77,  // 77h 'w'
    0x78,  // 78h 'x'
    0x79,  // 79h 'y'
    0x7A,  // 7Ah 'z'
    0x5B,  // 7Bh "{" stores "["
    0x00,  // 7Ch vertical bar
    0x5D,  // 7Dh "}" stores "]"
    0xB2,  // 7Eh tilde stores BOLD_N_TILDE
    0x00,  // 7Fh Ctrl-Backspace
};

}  // namespace gm::data
