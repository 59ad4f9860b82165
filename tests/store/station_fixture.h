#pragma once
// A station folder on a virtual-clock machine with scripted keys, and the data store's
// program-wide state (store, tables, directory cursor) cleared before each test.

#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "../platform/temp_folder.h"
#include "headless/headless_frontend.h"
#include "headless/key_script.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"
#include "store/table_services.h"

namespace gm::store::testing {

// Naive station seconds of a date and time.
inline std::int64_t stationTime(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&tm));
}

class StationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ramDisk.clear();
        ramDisk.resetAllocationPosition();
        messageTable = {};
        sequenceTable = {};
        graphicTable = {};
        directoryCursor = {};
    }

    // Starts the machine on the folder with `keys` as the operator's script.
    platform::Machine& start(const std::string& keys = "",
                             std::int64_t stationStart = stationTime(2026, 12, 22, 9, 30)) {
        platform::MachineSetup s;
        s.clock = std::make_unique<platform::VirtualClock>();
        s.startDirectory = folder.path();
        s.stationStart = stationStart;
        machine = std::make_unique<platform::Machine>(std::move(s));
        auto parsed = headless::parseKeyScript(keys);
        frontEnd = std::make_unique<headless::HeadlessFrontEnd>(
            std::get<std::vector<headless::ScriptToken>>(parsed), std::nullopt);
        machine->setFrontEnd(frontEnd.get());
        return *machine;
    }

    // Runs `program` on the machine; true when it returned rather than ending the program.
    bool runReturns(const std::function<void()>& program) {
        bool returned = false;
        machine->run([&] {
            program();
            returned = true;
        });
        return returned;
    }

    std::string screenRow(int row) const {
        return platform::screenTextRows(machine->video()).at(static_cast<std::size_t>(row));
    }
    std::string screenText() const {
        std::string all;
        for (const auto& r : platform::screenTextRows(machine->video())) all += r + "\n";
        return all;
    }

    TempFolder folder;
    std::unique_ptr<headless::HeadlessFrontEnd> frontEnd;  // outlives the machine that uses it
    std::unique_ptr<platform::Machine> machine;
};

// A file's bytes from a string literal.
inline std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// `n` bytes counting up from `first`.
inline std::string patternBytes(std::size_t n, unsigned first = 0) {
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((first + i) & 0xFF);
    return s;
}

}  // namespace gm::store::testing
