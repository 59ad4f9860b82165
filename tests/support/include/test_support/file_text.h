#pragma once
// What a run left in its files: the bytes of a whole file, or its lines.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gm::test {

// The whole file, byte for byte; empty when it cannot be read.
inline std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file's lines without their line feeds.
inline std::vector<std::string> fileLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace gm::test
