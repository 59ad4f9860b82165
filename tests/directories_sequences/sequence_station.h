#pragma once
// Sequence directory and editor tests on a virtual station: sequence and message files in
// .\SEQUENCE and .\MESSAGE, loaded as start-up loads them, then the directory run under a key
// script. The program-wide state is cleared before each test.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "console/program_state.h"
#include "directories/directory_page.h"
#include "directories/sequence_directory.h"
#include "directories/sequence_editor_state.h"
#include "store/loaders.h"
#include "store/ramdisk.h"
#include "store/table_services.h"
#include "test_support/virtual_station.h"
#include "transmission_double.h"

namespace gm::directories::testing {

class SequenceStationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        resetProgramState();
        store::ramDisk.clear();
        store::ramDisk.resetAllocationPosition();
        store::messageTable = {};
        store::sequenceTable = {};
        store::directoryCursor = {};
        directoryState = {};
        sequenceEditor = {};
        transmission = {};
    }

    void start(const std::string& keys) {
        station.reset();
        station = std::make_unique<test::VirtualStation>(keys);
        std::filesystem::create_directories(station->folder() / "SEQUENCE");
        std::filesystem::create_directories(station->folder() / "MESSAGE");
    }

    void addSequence(const std::string& fileName, const std::string& bytes) const {
        std::ofstream(station->folder() / "SEQUENCE" / fileName, std::ios::binary) << bytes;
    }
    void addMessage(const std::string& name) const {
        std::ofstream(station->folder() / "MESSAGE" / (name + ".MSG"), std::ios::binary) << "\x97"
                                                                                            "x\x80";
    }
    std::optional<std::string> fileBytes(const std::string& fileName) const {
        std::ifstream in(station->folder() / "SEQUENCE" / fileName, std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t sequenceFiles() const {
        std::size_t n = 0;
        for (const auto& f : std::filesystem::directory_iterator(station->folder() / "SEQUENCE")) {
            (void)f;
            ++n;
        }
        return n;
    }

    // Loads sequences and messages as start-up does, runs `afterLoad`, then the directory. True
    // when the directory returned (ESC) rather than the script running out.
    bool runDirectory(const std::function<void()>& afterLoad = {}) {
        bool returned = false;
        station->run([&] {
            store::clearRamDisk();
            store::resetAllocationPosition();
            store::loadSequences();
            store::loadMessages();
            if (afterLoad) afterLoad();
            sequenceDirectory();
            returned = true;
        });
        return returned;
    }

    std::string at(int row, int column, std::size_t length) const {
        return station->row(row).substr(static_cast<std::size_t>(column), length);
    }
    // Screen bytes (code page 437) of `length` cells from row, column, wrapping at the row's end.
    std::string raw(int row, int column, std::size_t length) const {
        std::string out;
        for (std::size_t k = 0; k < length; ++k) {
            std::size_t cell = static_cast<std::size_t>(row * 80 + column) + k;
            out += static_cast<char>(station->video().textChar(0, static_cast<int>(cell / 80),
                                                               static_cast<int>(cell % 80)));
        }
        return out;
    }
    // The cell text of directory cell `cell` (19 characters from its column).
    std::string cellText(int cell) const { return at(3 + cell % 12, 2 + 26 * (cell / 12), 19); }
    bool highlighted(int cell) const {
        int row = 3 + cell % 12, column = 2 + 26 * (cell / 12) - 1;
        for (int c = column; c < column + 22; ++c)
            if (station->attribute(row, c) != 0x20) return false;
        return station->attribute(row, column + 22) != 0x20;
    }
    // The 320 preview or MESSAGES cells from row 16 as one string.
    std::string recordArea() const { return raw(16, 0, 320); }
    std::size_t entriesInUse() const {
        std::size_t n = 0;
        while (n < store::sequenceTable.entries.size() &&
               store::entryInUse(store::sequenceTable.entries[n]))
            ++n;
        return n;
    }
    const store::DirectoryEntry* entryNamed(const std::string& fileName) const {
        for (const auto& e : store::sequenceTable.entries)
            if (store::entryInUse(e) && store::entryFileName(e) == fileName) return &e;
        return nullptr;
    }
    bios::CursorPos cursor() const { return station->video().cursorPosition(0); }

    std::unique_ptr<test::VirtualStation> station;
};

// `text` padded with blanks to `width`.
inline std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

}  // namespace gm::directories::testing
