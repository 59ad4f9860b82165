#pragma once
// Load frames as the station sends them, built here from the frame format for the sign's tests.

#include <cstdint>
#include <string>
#include <vector>

namespace gm::sign::test {

using Bytes = std::string;

// The blocks of a payload (type header through EOT): 133 bytes each, the last padded with zeros,
// and one more all-zero block when the EOT fills a block exactly.
inline std::vector<Bytes> frameBlocks(const Bytes& payload) {
    std::vector<Bytes> blocks;
    std::size_t at = 0;
    int number = 1;
    do {
        Bytes data = payload.substr(at, 128);
        at += 128;
        data.resize(128, '\0');
        Bytes b;
        b += '\x01';
        b += static_cast<char>(number);
        b += static_cast<char>(0xFF - number);
        b += data;
        unsigned sum = 0;
        for (unsigned char c : b) sum += c;
        b += static_cast<char>(sum & 0xFF);
        b += static_cast<char>((sum >> 8) & 0xFF);
        blocks.push_back(b);
        ++number;
    } while (at <= payload.size());
    return blocks;
}

// The 18 bytes of a table entry: time and date words, separator, 12-character name, mark.
inline Bytes entryBytes(const std::string& fileName, std::uint16_t time = 0x7000,
                        std::uint16_t date = 0x5A8C, char separator = '|') {
    Bytes e;
    e += static_cast<char>(time & 0xFF);
    e += static_cast<char>(time >> 8);
    e += static_cast<char>(date & 0xFF);
    e += static_cast<char>(date >> 8);
    e += separator;
    Bytes name = fileName;
    name.resize(12, '\0');
    e += name;
    e += '\0';
    return e;
}

inline Bytes messagePayload(const std::string& name, const Bytes& content = "HELLO") {
    return Bytes("ML\x01", 3) + entryBytes(name + ".MSG") + "\x97" + content + "\x80" + "\x04";
}

inline Bytes sequencePayload(const std::string& fileName, const Bytes& names) {
    return Bytes("SL\x01", 3) + entryBytes(fileName, 0x7000, 0x5A8C, '5') + names + Bytes(1, '\0') +
           "\x04";
}

// A graphic of `fields` x `columns` at `height` dots, saved on packed date `date` at hh:mm.
inline Bytes graphicPayload(int number, int fields, int columns, int height,
                            std::uint16_t date = 0x5A8C, int hour = 14, int minute = 3) {
    Bytes p("GL\x04", 3);
    p += std::to_string(number);
    p += static_cast<char>(date & 0xFF);
    p += static_cast<char>(date >> 8);
    p += static_cast<char>(minute);
    p += static_cast<char>(hour);
    Bytes name = "STAR";
    name.resize(19, ' ');
    p += name + "+";
    p += '2';
    p += static_cast<char>(fields & 0xFF);
    p += static_cast<char>(fields >> 8);
    p += static_cast<char>(columns & 0xFF);
    p += static_cast<char>(columns >> 8);
    p += static_cast<char>(height);
    p += Bytes(static_cast<std::size_t>(fields * columns * ((height + 1) / 8)), '\x55');
    p += '\x04';
    return p;
}

}  // namespace gm::sign::test
