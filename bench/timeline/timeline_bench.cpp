// glowmarquee --timeline for 20 signs over 31 days, the whole program from its start to its end
// (start-up, the station's tables, the rules, the output), in each of its three forms. The
// station is a modem installation with every sign in its directory and three schedules a sign
// (ON, OFF and a weekday; the sequence table's 64 entries allow no more), four of them with a
// dated one too. Target: under 0.2 s of wall time a run.

#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "config/config_record.h"
#include "test_support/temp_folder.h"

namespace {

using gm::test::TempFolder;

const TempFolder& station() {
    static const TempFolder folder("gm-bench-timeline");
    static const bool made = [] {
        gm::config::ConfigRecord record;
        record.linkKind = 'T';
        const auto image = gm::config::encodeConfig(record);
        folder.write("MQ900.CFG", std::string(image.begin(), image.end()));
        std::string directory;
        for (int sign = 1; sign <= 20; ++sign) {
            char number[17];
            std::snprintf(number, sizeof number, "555-01%02d        ", sign);
            directory += std::string(number, 16);
        }
        folder.write("MQ900.PN", directory);
        for (int m = 1; m <= 20; ++m)
            folder.write("MESSAGE/MSG" + std::to_string(m) + ".MSG",
                         "\x97MESSAGE " + std::to_string(m) + "\x80");
        for (int sign = 1; sign <= 20; ++sign) {
            char s[4];
            std::snprintf(s, sizeof s, "%02d", sign);
            const std::string a = "MSG" + std::to_string(sign),
                              b = "MSG" + std::to_string(sign % 20 + 1);
            folder.write("SEQUENCE/$ON_0700.S" + std::string(s), a + "," + b + '\0');
            folder.write("SEQUENCE/$OFF2200.S" + std::string(s), std::string(1, '\0'));
            folder.write("SEQUENCE/$" + std::string(sign % 2 ? "MON" : "FRI") + "0900.S" + s,
                         b + '\0');
            if (sign <= 4) folder.write("SEQUENCE/12240800.S" + std::string(s), a + '\0');
        }
        std::filesystem::create_directories(folder / "pictures");
        return true;
    }();
    (void)made;
    return folder;
}

void BM_Timeline20Signs31Days(benchmark::State& state, const char* format) {
    const std::string out = (station() / "timeline.out").string();
    const std::string command = std::string("'") + GM_BINARY_DIR + "/app/glowmarquee' --station='" +
                                station().path().string() +
                                "' --timeline=1-20 --from=\"2026-12-01 00:00\" "
                                "--to=\"2027-01-01 00:00\" --timeline-format=" +
                                format + " --output='" + out + "' 2>/dev/null";
    for (auto _ : state) {
        const int raw = std::system(command.c_str());
        if (!WIFEXITED(raw) || WEXITSTATUS(raw) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
    std::error_code ec;
    state.counters["output_bytes"] = static_cast<double>(std::filesystem::file_size(out, ec));
}

BENCHMARK_CAPTURE(BM_Timeline20Signs31Days, text, "text")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Timeline20Signs31Days, json, "json")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Timeline20Signs31Days, html, "html")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
