#pragma once
// A station started on the virtual clock and taken to the communications screen (main menu F5);
// then the test's own steps.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frame/station.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace gm::test {

inline Step key(const char* name) {
    return [name](platform::Machine& m) { pressKey(m, name); };
}
// Key names, or "\"TEXT\"" typed character by character.
inline void pressKeys(platform::Machine& m, const std::vector<const char*>& names) {
    for (const char* n : names) {
        const std::string_view name(n);
        if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
            for (char c : name.substr(1, name.size() - 2)) pressKey(m, std::string(1, c));
        } else {
            pressKey(m, name);
        }
    }
}
inline Step keys(std::vector<const char*> names) {
    return [names](platform::Machine& m) { pressKeys(m, names); };
}

// Steps before the test's: past the logo, then F5.
inline std::vector<Step> toCommunications(std::vector<Step> then) {
    std::vector<Step> all{key("Enter"), key("F5")};
    for (auto& s : then) all.push_back(std::move(s));
    return all;
}

template <class Station>
std::string readStationFile(const Station& s, const std::string& name) {
    std::ifstream in(s.folder() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// 320 bytes: the given entries, each padded to 16 with blanks, the rest blank.
inline std::string directoryImage(const std::vector<std::string>& entries) {
    std::string image;
    for (std::size_t k = 0; k < 20; ++k) {
        std::string e = k < entries.size() ? entries[k] : "";
        e.resize(16, ' ');
        image += e;
    }
    return image;
}

// Cells of a screen row, raw bytes of the shown page.
inline std::string cells(platform::Video& v, int row, int column, int count) {
    std::string out;
    for (int c = column; c < column + count; ++c)
        out.push_back(static_cast<char>(v.textChar(v.displayPage(), row, c)));
    return out;
}
inline std::uint8_t attr(platform::Video& v, int row, int column) {
    return v.textAttr(v.displayPage(), row, column);
}

}  // namespace gm::test
