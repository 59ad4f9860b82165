#pragma once
// Store tests on a virtual station, with the data store's program-wide state (store, tables,
// directory cursor) cleared before each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assembly/station_state.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"
#include "store/table_services.h"
#include "test_support/virtual_station.h"

namespace gm::store::testing {

class StationTest : public ::testing::Test {
  protected:
    void SetUp() override { stationState.reset(); }

    // A fresh station (2026-12-22 09:30) with `keys` as the operator's script.
    test::VirtualStation& start(const std::string& keys = "") {
        station.reset();  // machines end in the reverse order of their start
        station = std::make_unique<test::VirtualStation>(keys);
        return *station;
    }

    // Runs `program` on the station; true when it returned rather than ending the program.
    bool runReturns(const std::function<void()>& program) { return station->runReturns(program); }

    // MESSAGE, SEQUENCE and pictures in the station folder.
    void makeWorkingDirectories() const {
        for (const char* d : {"MESSAGE", "SEQUENCE", "pictures"})
            std::filesystem::create_directories(station->folder() / d);
    }

    // A file below the station folder, its folders made as needed.
    void writeFile(const std::string& rel, const std::string& content) const {
        std::filesystem::path p = station->folder() / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << content;
    }
    std::string readFile(const std::string& rel) const {
        std::ifstream in(station->folder() / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string screenText() const {
        std::string all;
        for (int r = 0; r < 25; ++r) all += station->row(r) + "\n";
        return all;
    }

    std::unique_ptr<test::VirtualStation> station;
};

// `n` bytes counting up from `first`.
inline std::string patternBytes(std::size_t n, unsigned first = 0) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((first + i) & 0xFF);
    return s;
}

// Occurrences of `what` in `text`.
inline std::size_t countOf(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace gm::store::testing
