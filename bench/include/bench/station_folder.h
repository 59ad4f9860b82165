#pragma once
// A station folder of generated records for the start-up benchmarks: `messages` messages of 480
// bytes, `sequences` sequences and `graphics` user graphics of 3,000 data bytes.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "store/directory_entry.h"

namespace gm::bench {

inline void writeBytes(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Writes the records into `dir`; returns every file written.
inline std::vector<std::string> writeStationRecords(const std::filesystem::path& dir, int messages,
                                                    int sequences, int graphics) {
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    std::vector<std::string> files;
    for (const char* d : {"MESSAGE", "SEQUENCE", "pictures"})
        std::filesystem::create_directories(dir / d);
    for (int i = 0; i < messages; ++i) {
        files.push_back((dir / "MESSAGE" / ("MSG" + two(i) + ".MSG")).string());
        writeBytes(files.back(),
                   "\x97" + std::string(478, static_cast<char>('A' + i % 26)) + "\x80");
    }
    for (int i = 0; i < sequences; ++i) {
        std::string name =
            two(1 + i % 12) + two(1 + i % 28) + two(i % 24) + "00.S" + two(1 + i % 20);
        files.push_back((dir / "SEQUENCE" / name).string());
        writeBytes(files.back(), std::string("MSG00,MSG01,MSG02\0", 18));
    }
    for (int i = 0; i < graphics; ++i) {
        std::string header(store::kGraphicHeaderSize, '\0');
        header[0] = '*';
        files.push_back((dir / "pictures" / ("USER" + std::to_string(101 + i) + ".PIX")).string());
        writeBytes(files.back(), header + std::string(3000, static_cast<char>(i)));
    }
    return files;
}

}  // namespace gm::bench
