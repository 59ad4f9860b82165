#pragma once
// Message directory tests on a virtual station: message files in .\MESSAGE, loaded at start-up
// as the station does, then the directory run under a key script. The program-wide state (store,
// tables, cursor, console) is cleared before each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "assembly/station_state.h"
#include "console/program_state.h"
#include "directories/message_directory.h"
#include "store/loaders.h"
#include "store/ramdisk.h"
#include "store/table_services.h"
#include "test_support/virtual_station.h"

namespace gm::directories::testing {

class MessageStationTest : public ::testing::Test {
  protected:
    void SetUp() override { stationState.reset(); }

    void start(const std::string& keys) {
        station.reset();  // machines end in the reverse order of their start
        station = std::make_unique<test::VirtualStation>(keys);
        std::filesystem::create_directories(station->folder() / "MESSAGE");
    }

    void addMessage(const std::string& name, const std::string& record =
                                                 "\x97"
                                                 "x\x80") const {
        std::ofstream(station->folder() / "MESSAGE" / (name + ".MSG"), std::ios::binary) << record;
    }
    // Messages M00, M01, ... (so many that they sort in number order).
    void addMessages(int count) const {
        for (int i = 0; i < count; ++i) addMessage(numbered(i));
    }
    static std::string numbered(int i) { return (i < 10 ? "M0" : "M") + std::to_string(i); }

    bool fileExists(const std::string& name) const {
        return std::filesystem::exists(station->folder() / "MESSAGE" / name);
    }

    // Loads the messages as start-up does, runs `before` on the station, then the directory.
    // True when the directory returned (ESC) rather than the script running out.
    bool runDirectory(const std::function<void()>& before = {}) {
        bool returned = false;
        station->run([&] {
            if (before) before();
            store::clearRamDisk();
            store::resetAllocationPosition();
            store::loadMessages();
            messageDirectory();
            returned = true;
        });
        return returned;
    }

    // The cells recoloured as the selected cell `cell` would be.
    bool highlighted(int cell) const {
        int row = 3 + cell % 12, column = 2 + 26 * (cell / 12) - 1;
        for (int c = column; c < column + 25; ++c)
            if (station->attribute(row, c) != 0x20) return false;
        return true;
    }
    int highlightedCells() const {
        int n = 0;
        for (int cell = 0; cell < 36; ++cell) n += highlighted(cell);
        return n;
    }
    std::string at(int row, int column, std::size_t length) const {
        return station->row(row).substr(static_cast<std::size_t>(column), length);
    }
    std::size_t entriesInUse() const {
        std::size_t n = 0;
        while (n < store::messageTable.entries.size() &&
               store::entryInUse(store::messageTable.entries[n]))
            ++n;
        return n;
    }

    std::unique_ptr<test::VirtualStation> station;
};

}  // namespace gm::directories::testing
