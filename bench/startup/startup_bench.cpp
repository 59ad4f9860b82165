// bench_startup [ROUNDS] [--station=PATH-TO-glowmarquee]: the whole program from its start to the
// main menu (headless, virtual clock; Enter at the logo, then the script ends and the program
// with it), against `cat` of the same files, on an empty station (MQ900.CFG alone) and on one of
// 64 messages, 50 sequences and 50 user graphics. Prints the medians of ROUNDS runs (default 41)
// and the ratios; exits 1 when the empty station takes more than 2.5 times its `cat` or the full
// one more than 1.5 times.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/process_time.h"
#include "bench/station_folder.h"
#include "config/config_record.h"

namespace {

namespace fs = std::filesystem;
using namespace gm;

// A station folder: the configuration and the records; returns every file written.
std::vector<std::string> makeStation(const fs::path& dir, int messages, int sequences,
                                     int graphics) {
    std::vector<std::string> files = bench::writeStationRecords(dir, messages, sequences, graphics);
    const auto config = config::encodeConfig(config::ConfigRecord{});
    files.push_back((dir / "MQ900.CFG").string());
    bench::writeBytes(files.back(), std::string(config.begin(), config.end()));
    return files;
}

struct Figures {
    double station = 0, cat = 0, stationCpu = 0;
};

// The medians of `rounds` runs of the station and of `cat`, taken in turn.
Figures measure(const std::string& program, const fs::path& dir,
                const std::vector<std::string>& files, int rounds) {
    std::vector<std::string> station = {program, "--frontend=headless", "--clock=virtual",
                                        "--station=" + dir.string(), "--keys=Enter"};
    std::vector<std::string> cat = {"/bin/cat"};
    cat.insert(cat.end(), files.begin(), files.end());
    std::vector<double> s, c, cpu;
    bench::timeProcess(station);  // warm the disk cache and the loader
    for (int i = 0; i < rounds; ++i) {
        const bench::ProcessTime t = bench::timeProcess(station);
        s.push_back(t.wall);
        cpu.push_back(t.cpu);
        c.push_back(bench::timeProcess(cat).wall);
    }
    return {bench::median(s), bench::median(c), bench::median(cpu)};
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 41;
    std::string program = GM_STATION_PROGRAM;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a.rfind("--station=", 0) == 0)
            program = a.substr(10);
        else
            rounds = std::max(1, std::atoi(a.c_str()));
    }
    std::string tmpl = (fs::temp_directory_path() / "gm-bench-XXXXXX").string();
    const fs::path dir = mkdtemp(tmpl.data());
    struct Case {
        const char* what;
        int messages, sequences, graphics;
        double limit;
    };
    bool ok = true;
    for (const Case& c : {Case{"empty station", 0, 0, 0, 2.5},
                          Case{"64 messages, 50 sequences, 50 graphics", 64, 50, 50, 1.5}}) {
        const fs::path folder = dir / std::to_string(c.messages);
        const auto files = makeStation(folder, c.messages, c.sequences, c.graphics);
        const Figures f = measure(program, folder, files, rounds);
        const double ratio = f.station / f.cat;
        std::printf(
            "%-40s start to main menu %6.2f ms (CPU %5.2f ms), cat %5.2f ms: %.2fx "
            "(limit %.1fx)\n",
            c.what, f.station * 1e3, f.stationCpu * 1e3, f.cat * 1e3, ratio, c.limit);
        ok = ok && ratio <= c.limit;
    }
    fs::remove_all(dir);
    return ok ? 0 : 1;
}
