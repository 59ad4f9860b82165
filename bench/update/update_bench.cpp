// A full "update sign data" over the virtual line on the virtual clock: 20 messages in 10
// sequences with 10 user graphics, to a sign cabled directly at 9600 baud. The counters compare
// the update's program time (F1 until the connected screen is shown again) with what the line
// and the design make unavoidable: every byte's character time, both ways, plus each pause of
// 18 ticks the exchanges call for (a silence on the line of half a second or more is one).
// ratio is program time over that (pauses at their nominal 18 ticks); ratio_measured counts each
// pause as long as the line was silent. Target at most 1.02.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "link_station.h"
#include "test_support/graphic_files.h"

using namespace gm;
using test::LinkStation;
using test::shownRow;
using test::shows;
using test::when;

namespace {

constexpr double kCharSeconds = 11.0 / 9600;  // start, 8 data and 2 stop bits
constexpr double kPauseSeconds = 18 / 18.2065;

// Two fields of 48 columns, 16 dots high (2 bytes a column).
std::string graphicFile(int minute) {
    return test::userGraphicFile({.fields = 2, .columns = 48, .height = 16, .minute = minute});
}

bool connectedReady(platform::Machine& m) {
    return m.video().displayPage() == 1 &&
           shownRow(m, 15).find("F10 - Terminate update request") != std::string::npos &&
           shownRow(m, 17) == std::string(80, ' ');
}

struct Run {
    double programSeconds = 0, lineSeconds = 0, pauses = 0, silentSeconds = 0;
    std::size_t sent = 0, received = 0;
};

Run runUpdate() {
    Run r;
    double start = 0;
    std::size_t firstEvent = 0, firstSent = 0;
    LinkStation* sp = nullptr;
    LinkStation s(
        {test::pastLogo(), when(shows(0, 28, "GLOWMARQUEE CONTROL MENU"), {"F5"}),
         when(shows(0, 30, "SERIAL COMMUNICATIONS"), {"F9"}),
         when(shows(3, 5, "Enter sign number"), {"1", "Enter"}),
         when(connectedReady,
              [&](platform::Machine& m) {
                  start = std::chrono::duration<double>(m.clock().now()).count();
                  firstEvent = sp->tap.times.size();
                  firstSent = sp->tap.sent.size();
                  test::pressKey(m, "F1");
              }),
         // Done when the status refresh after the graphic pass has been shown.
         when(
             [&](platform::Machine& m) {
                 const std::string& sent = sp->tap.sent;
                 return connectedReady(m) && sent.find("GI\r", firstSent) != std::string::npos &&
                        sent.ends_with("TI\r");
             },
             [&](platform::Machine& m) {
                 const double end = std::chrono::duration<double>(m.clock().now()).count();
                 r.programSeconds = end - start;
                 double last = start;
                 for (std::size_t i = firstEvent; i < sp->tap.times.size(); ++i) {
                     const auto& e = sp->tap.times[i];
                     const double at = std::chrono::duration<double>(e.at).count();
                     if (at - last >= 0.5) {
                         r.pauses += 1;
                         r.silentSeconds += at - last - kCharSeconds;
                     }
                     last = at;
                     (e.fromStation ? r.sent : r.received) += 1;
                 }
                 r.lineSeconds = static_cast<double>(r.sent + r.received) * kCharSeconds;
                 test::pressKey(m, "F10");
             }),
         when(shows(0, 30, "SERIAL COMMUNICATIONS"), {"Esc", "F10"})},
        {}, 1);
    sp = &s;
    for (int g = 0; g < 10; ++g)
        s.writeFile("pictures/USER" + std::to_string(101 + g) + ".PIX", graphicFile(g));
    for (int k = 0; k < 20; ++k) {
        const std::string name = "MSG" + std::to_string(10 + k);
        const std::string text = "MESSAGE " + std::to_string(k) + " [" +
                                 std::to_string(101 + k % 10) + "] " +
                                 std::string(120, static_cast<char>('A' + k));
        s.writeFile("MESSAGE/" + name + ".MSG", "\x97" + text + "\x80");
    }
    for (int q = 0; q < 10; ++q) {
        const std::string names =
            "MSG" + std::to_string(10 + 2 * q) + ",MSG" + std::to_string(11 + 2 * q);
        char file[16];
        std::snprintf(file, sizeof file, "12%02d0800.S01", 10 + q);
        s.writeFile(std::string("SEQUENCE/") + file, names + std::string(1, '\0'));
    }
    s.run("", 3600);
    return r;
}

void BM_FullUpdate(benchmark::State& state) {
    Run r;
    for (auto _ : state) r = runUpdate();
    const double floor = r.lineSeconds + r.pauses * kPauseSeconds;
    state.counters["program_s"] = r.programSeconds;
    state.counters["line_s"] = r.lineSeconds;
    state.counters["pauses"] = r.pauses;
    state.counters["bytes_sent"] = static_cast<double>(r.sent);
    state.counters["bytes_received"] = static_cast<double>(r.received);
    state.counters["ratio"] = floor > 0 ? r.programSeconds / floor : 0;
    // The same with the pauses as long as the line was actually silent for them.
    state.counters["silent_s"] = r.silentSeconds;
    state.counters["ratio_measured"] = r.programSeconds / (r.lineSeconds + r.silentSeconds);
}
BENCHMARK(BM_FullUpdate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
