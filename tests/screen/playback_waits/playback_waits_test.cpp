// Key-script waits while the editor plays a message on the simulated sign: every wait ends, the
// shot after it is taken and the script goes on, for panels and for travelling text.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/station.h"
#include "test_support/stall_guard_clock.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace {

struct Message {
    const char* kind;
    std::string record;
};

TEST(PlaybackWaits, EveryWaitDuringPlaybackEnds) {
    const Message messages[] = {
        {"panel", std::string("\x97"
                              "AB\x0D\x80")},
        {"travel", std::string("\x82"
                               "TRAVELLING TEXT\x0D\x80")},
    };
    const char* waits[] = {"0.3", "0.5", "0.7", "1", "1.1", "1.5", "2", "2.3", "3"};
    for (const Message& msg : messages) {
        for (const char* wait : waits) {
            SCOPED_TRACE(std::string(msg.kind) + " wait=" + wait);
            gm::test::VirtualStation s(std::string("Enter F2 F2 wait=") + wait + " shot=x Esc");
            gm::test::giveConfiguration(s);
            std::filesystem::create_directories(s.folder() / "MESSAGE");
            s.writeFile("MESSAGE/N001.MSG", msg.record);
            try {
                s.run([] { gm::frame::runStation(""); });
            } catch (const gm::test::VirtualTimeStopped& e) {
                ADD_FAILURE() << e.what();
                continue;
            }
            EXPECT_TRUE(std::filesystem::exists(s.dumps() / "x.txt"));
            EXPECT_TRUE(std::filesystem::exists(s.dumps() / "final.txt"));
            double seconds = std::stod(wait);
            EXPECT_GE(s.machine().clock().now(),
                      gm::platform::Nanos{static_cast<std::int64_t>(seconds * 1e9)});
        }
    }
}

}  // namespace
