// Start-up loading of full tables from a warm disk: 64 messages of 480 bytes, 64 sequences and
// 100 user graphics of 3,000 data bytes. Measures a process that starts, clears the RAMDISK, loads
// sequences, messages and graphics and reaches the logo's key wait, against a plain `cat` of the
// same files; prints both (median of the rounds) and the ratio.
//
// The full set needs 2,820 blocks and the RAMDISK holds 2,048, so loading stops at the graphic
// that no longer fits, with the RAMDISK error and its Enter, as the station does.
//
// usage: bench_store_load [rounds] [--station=PATH-TO-glowmarquee]
//   With --station the station program itself is timed (headless, virtual clock) in place of the
//   benchmark's own loading process.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bench/process_time.h"
#include "bench/station_folder.h"
#include "headless/headless_frontend.h"
#include "headless/key_script.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "store/directory_entry.h"
#include "store/loaders.h"
#include "store/ramdisk.h"

namespace {

namespace fs = std::filesystem;
using namespace gm;

constexpr int kMessages = 64, kSequences = 64, kGraphics = 100;
// The station folder with full tables; returns every file written.
std::vector<std::string> makeStation(const fs::path& dir) {
    return bench::writeStationRecords(dir, kMessages, kSequences, kGraphics);
}

double seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Wall time of one run of `argv`, output to /dev/null.
double timeProcess(const std::vector<std::string>& args) {
    return bench::timeProcess(args).wall;
}

using bench::median;

// Start-up steps 6-9: clear the store, then sequences, messages and user graphics.
void startUpLoading() {
    store::clearRamDisk();
    store::resetAllocationPosition();
    store::loadSequences();
    store::loadMessages();
    store::loadUserGraphics();
}

// Runs `program` on a headless machine over `dir`; Enter answers the RAMDISK error.
int onMachine(const fs::path& dir, const std::function<void()>& program) {
    platform::MachineSetup s;
    s.clock = std::make_unique<platform::VirtualClock>();
    s.startDirectory = dir;
    platform::Machine m(std::move(s));
    headless::HeadlessFrontEnd fe(std::get<0>(headless::parseKeyScript("Enter")), std::nullopt);
    m.setFrontEnd(&fe);
    return m.run(program);
}

// The loading process: the loading, then the logo's key wait, where the script has run out and
// the program ends.
int loadAndWait(const fs::path& dir) {
    return onMachine(dir, [] {
        startUpLoading();
        bios::waitKey();
    });
}

int entriesInUse(const store::DirectoryTable& t) {
    return static_cast<int>(std::count_if(t.entries.begin(), t.entries.end(), store::entryInUse));
}

// What the loading leaves in the store, and its time inside one process.
void reportContents(const fs::path& dir) {
    double t0 = seconds();
    onMachine(dir, startUpLoading);
    double t = seconds() - t0;
    int graphics =
        static_cast<int>(std::count_if(store::graphicTable.entries.begin(),
                                       store::graphicTable.entries.end(), store::graphicDefined));
    std::printf(
        "loaded: %d sequences, %d messages, %d graphics; %u of 2048 blocks free; in one process "
        "%.2f ms\n",
        entriesInUse(store::sequenceTable), entriesInUse(store::messageTable), graphics,
        store::freeBlockCount(), t * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--child") return loadAndWait(argv[2]);
    int rounds = 21;
    std::string stationBinary;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--station=", 0) == 0)
            stationBinary = a.substr(10);
        else
            rounds = std::max(1, std::atoi(a.c_str()));
    }

    std::string tmpl = (fs::temp_directory_path() / "gm-bench-XXXXXX").string();
    fs::path dir = mkdtemp(tmpl.data());
    std::vector<std::string> files = makeStation(dir);
    std::uintmax_t total = 0;
    for (const auto& f : files) total += fs::file_size(f);
    std::printf("station folder: %zu files, %ju bytes\n", files.size(), total);
    reportContents(dir);

    std::vector<std::string> cat{"/bin/cat"};
    cat.insert(cat.end(), files.begin(), files.end());
    std::vector<std::string> load;
    if (stationBinary.empty())
        load = {fs::canonical("/proc/self/exe").string(), "--child", dir.string()};
    else
        load = {stationBinary, "--frontend=headless", "--clock=virtual",
                "--station=" + dir.string(), "--keys=Enter"};

    // The same process on a station without working directories: its start and end alone.
    fs::path empty = dir / "EMPTY";
    fs::create_directory(empty);
    std::vector<std::string> bare = load;
    for (auto& a : bare)
        if (a == dir.string() || a == "--station=" + dir.string())
            a = (a[0] == '-' ? "--station=" : "") + empty.string();

    timeProcess(cat);  // warm the disk cache
    timeProcess(load);
    std::vector<double> catTimes, loadTimes, bareTimes;
    for (int r = 0; r < rounds; ++r) {
        catTimes.push_back(timeProcess(cat));
        loadTimes.push_back(timeProcess(load));
        bareTimes.push_back(timeProcess(bare));
    }
    double c = median(catTimes), l = median(loadTimes), b = median(bareTimes);
    std::printf("cat of the same files:           %8.2f ms (median of %d)\n", c * 1e3, rounds);
    std::printf("start to the logo key wait (%s): %8.2f ms (median of %d)\n",
                stationBinary.empty() ? "loading process" : "station", l * 1e3, rounds);
    std::printf("the same on an empty station:    %8.2f ms (process start and end alone)\n",
                b * 1e3);
    std::printf("ratio: %.2f\n", l / c);

    std::error_code ec;
    fs::remove_all(dir, ec);
    return 0;
}
