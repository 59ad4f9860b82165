/*
 * Gives a test its own directory on the host and machines that run in it. The constructor creates
 * the directory and the destructor removes it, so files last only as long as the object. Tests put
 * raw bytes in and read them back through the file helpers, and the machine they ask for starts in
 * that same directory. Each machine gets a new virtual clock and the same start time, so tests see
 * a repeatable date.
 */
#pragma once
// A temporary station folder and a machine on the virtual clock started in it, for the
// configuration tests.

#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "test_support/temp_folder.h"

namespace gm::config::testing {

class StationFolder {
  public:
    StationFolder() : dir_(gm::test::makeTempFolder("gm-config")) {}
    ~StationFolder() { gm::test::removeTempFolder(dir_); }
    // A copy would hold the same path, and the first of the two destroyed would remove the
    // directory under the other.
    StationFolder(const StationFolder&) = delete;
    StationFolder& operator=(const StationFolder&) = delete;

    const std::filesystem::path& path() const { return dir_; }

    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    // A missing file reads as an empty vector, just like an empty file; ask exists() to tell them
    // apart.
    std::vector<std::uint8_t> readFile(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }
    // Host entries of the folder, hidden ones included (a left-over scratch file shows here).
    std::vector<std::string> entries() const {
        // The directory iterator promises no order, so sort the names before comparing them with a
        // list.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        return names;
    }

    std::unique_ptr<platform::Machine> machine() const {
        platform::MachineSetup s;
        s.clock = std::make_unique<platform::VirtualClock>();
        s.startDirectory = dir_;
        std::tm start{};
        // tm_year counts from 1900 and tm_mon from 0, so 11 means December.
        start.tm_year = 2026 - 1900;
        start.tm_mon = 11;
        start.tm_mday = 22;
        start.tm_hour = 9;
        start.tm_min = 30;
        // timegm takes the fields as UTC, which keeps the host's time zone out of the start time.
        s.stationStart = static_cast<std::int64_t>(timegm(&start));
        return std::make_unique<platform::Machine>(std::move(s));
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace gm::config::testing
