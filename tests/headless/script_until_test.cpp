// until="TEXT" against programs that draw on the screen: the next token waits for the text (in
// text mode and in the graphics text layer), and a text that never comes fails the script after
// the timeout of program time, whatever the program is polling meanwhile.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "headless/headless_frontend.h"
#include "platform/machine.h"
#include "platform/pc.h"

using namespace gm;
using namespace gm::platform;
using namespace std::chrono_literals;

namespace {

struct ScriptRun {
    int status = 0;
    ExitInfo info;
    std::vector<std::string> shots;
    Nanos keyAt{-1};  // when the program got its key
    Nanos endedAt{0};
};

// The script `script` against `program` on a fresh virtual machine.
ScriptRun runScript(std::string_view script, const std::function<void(ScriptRun&)>& program,
                    Nanos timeout = 120s) {
    auto parsed = headless::parseKeyScript(script);
    EXPECT_TRUE(std::holds_alternative<std::vector<headless::ScriptToken>>(parsed)) << script;
    headless::HeadlessFrontEnd fe(std::get<std::vector<headless::ScriptToken>>(parsed),
                                  std::nullopt, timeout);
    MachineSetup setup;
    setup.clock = std::make_unique<VirtualClock>();
    setup.startDirectory = std::filesystem::temp_directory_path();
    Machine m(std::move(setup));
    m.setFrontEnd(&fe);
    ScriptRun r;
    r.status = m.run([&] { program(r); });
    r.info = m.exitInfo(r.status);
    r.shots = fe.shots();
    r.endedAt = m.clock().now();
    m.setFrontEnd(nullptr);
    return r;
}

// Writes `text` at the top left at program time `at`, polling for a key (and taking it) until then.
void drawAt(ScriptRun& r, Nanos at, std::string_view text) {
    while (Machine::current().clock().now() < at) {
        if (bios::peekKey()) {
            r.keyAt = Machine::current().clock().now();
            bios::waitKey();
        }
    }
    bios::setCursorPosition(0, 0);
    for (char c : text) bios::teletype(static_cast<std::uint8_t>(c));
}

void takeKey(ScriptRun& r) {
    bios::waitKey();
    if (r.keyAt < Nanos{0}) r.keyAt = Machine::current().clock().now();
}

}  // namespace

TEST(ScriptUntil, TheNextTokenWaitsForTheTextOnTheScreen) {
    for (std::uint8_t mode : {3, 4}) {
        ScriptRun r = runScript("until=\"READY NOW\" Enter", [&](ScriptRun& run) {
            bios::setVideoMode(mode);
            drawAt(run, 2s, "NOT YET");
            drawAt(run, 5s, "READY NOW");
            takeKey(run);
        });
        EXPECT_EQ(r.keyAt.count() >= Nanos{5s}.count(), true) << int(mode);
        EXPECT_LT(r.keyAt, 5s + 100ms) << int(mode);
        EXPECT_EQ(r.info.ended, "quit") << int(mode);
    }
}

TEST(ScriptUntil, ATextThatNeverComesFailsTheScriptAfterTheTimeout) {
    struct Case {
        const char* polls;
        std::function<void()> poll;
    };
    const Case cases[] = {
        {"keys", [] { bios::peekKey(); }},
        {"the retrace", [] { pc::in(0x3DA); }},
        {"the line status", [] { pc::in(0x3FD); }},
    };
    for (const Case& c : cases) {
        ScriptRun r = runScript(
            "F1 until=\"NEVER\" Enter",
            [&](ScriptRun& run) {
                takeKey(run);
                run.keyAt = Nanos{-1};
                bios::peekKey();  // the script reaches its until
                while (Machine::current().clock().now() < 60s) c.poll();
            },
            7s);
        EXPECT_EQ(r.info.ended, "until-timeout") << c.polls;
        EXPECT_EQ(r.info.status, 3) << c.polls;
        EXPECT_EQ(r.shots, std::vector<std::string>{"final"}) << c.polls;
        EXPECT_GE(r.endedAt, 7s) << c.polls;
        EXPECT_LE(r.endedAt, 7s + kFramePeriod) << c.polls;
        EXPECT_EQ(r.keyAt, Nanos{-1}) << c.polls;  // Enter never typed
    }
}

TEST(ScriptUntil, TextShownBeforeTheTimeoutIsNotAFailure) {
    // The text arrives at the last moment of the timeout: the script goes on and ends as usual.
    ScriptRun r = runScript(
        "until=\"DONE\" shot=done",
        [&](ScriptRun& run) {
            drawAt(run, 3s, "DONE");
            while (Machine::current().clock().now() < 60s) bios::peekKey();
        },
        3s);
    EXPECT_EQ(r.info.ended, "script-end");
    EXPECT_EQ(r.shots, (std::vector<std::string>{"done", "final"}));
}
