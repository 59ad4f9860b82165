// Virtual signs play their memory: the running sequence's messages in order, over and over, each
// played by the station's own interpreter and renderer, so a virtual sign shows exactly what the
// station's review shows; twenty play side by side.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/message_codes.h"
#include "machineless_host.h"
#include "message/interpreter.h"
#include "message/sign_player.h"
#include "sign/calendar.h"
#include "sign/sign_memory.h"
#include "sign_playback/virtual_sign_playback.h"
#include "simulator/sign_screen.h"
#include "test_support/temp_folder.h"

namespace gm::sign_playback {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using Frames = std::vector<std::vector<std::uint8_t>>;

config::ConfigRecord signOf(int length, int lines) {
    config::ConfigRecord c;
    c.signLength = static_cast<std::uint16_t>(length);
    c.lineCount = static_cast<std::uint8_t>(lines);
    c.displayMode = 'N';
    return c;
}

Bytes panel(const std::string& text) {
    Bytes b{data::PANEL_MODE};
    b.insert(b.end(), text.begin(), text.end());
    b.push_back(data::END_OF_PANEL);
    b.push_back(data::END_OF_MESSAGE);
    return b;
}

std::array<std::uint8_t, 18> entry(const std::string& fileName) {
    std::array<std::uint8_t, 18> e{};
    e[4] = '|';
    // At most 12 characters go into bytes 5 to 16, so byte 17 stays zero. A name such as
    // "$ON_0700.S01" fills that space exactly.
    for (std::size_t i = 0; i < fileName.size() && i < 12; ++i)
        e[5 + i] = static_cast<std::uint8_t>(fileName[i]);
    return e;
}

// Stores through a SignMemory of its own that ends with the call, so a playback sees the message
// only by reading the folder. A failed ASSERT here leaves just this helper, and the test goes on.
void holdMessage(const fs::path& folder, const std::string& name, const Bytes& record) {
    sign::SignMemory m(folder);
    ASSERT_EQ(m.store(sign::StoredMessage{name, entry(name + ".MSG"), record}),
              sign::SignMemory::Stored::Ok);
}

void holdSequence(const fs::path& folder, const std::string& fileName, const std::string& names) {
    sign::SignMemory m(folder);
    Bytes record(names.begin(), names.end());
    // The record is the comma-separated names closed by a zero byte; with no names, as for the
    // $OFF sequence below, it is that zero alone.
    record.push_back(0);
    ASSERT_EQ(m.store(sign::StoredSequence{fileName, entry(fileName), record}),
              sign::SignMemory::Stored::Ok);
}

std::int64_t at(int year, int month, int day, int hour, int minute) {
    return sign::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

// A virtual sign shown on a machine of its own (no machine at all: the host of the interpreter
// tests), at program time `now`.
struct Shown {
    // The playback asks for the time through a lambda holding `this`, so a test moves the clock by
    // assigning `now`. For the same reason a Shown must stay at its address. The default number 1
    // matches the .S01 sequences.
    Shown(const fs::path& folder, const config::ConfigRecord& description, int number = 1)
        : playback(description, folder, number, host, [this] { return now; }) {
        // The pacing belongs to the renderer inside the playback, so the host can be given it only
        // once the playback exists.
        host.pacing = &playback.player().renderer.pacing;
        simulator::drawSignFrame(playback.player().renderer);
    }
    std::int64_t now = at(2026, 12, 21, 9, 0);  // a Monday
    message::test::MachinelessHost host;
    // Declared after the host because its constructor is handed that host; it is also destroyed
    // first.
    VirtualSignPlayback playback;
};

// The frames the station's own review shows in one pass of `record`.
Frames reviewPass(const config::ConfigRecord& description, const Bytes& record) {
    // A new host and player for each call keep timers and dots of an earlier review out of the
    // frames. The set-up follows that of Shown, otherwise the two frame lists could not be
    // compared one for one.
    message::test::MachinelessHost host;
    message::SignPlayer player(description, host);
    host.pacing = &player.renderer.pacing;
    simulator::drawSignFrame(player.renderer);
    player.interpreter.mode() = EditorMode::REVIEW;
    EXPECT_FALSE(message::playPass(player.interpreter, record));
    return host.frames;
}

class VirtualSignPlays : public ::testing::Test {
  protected:
    // Googletest builds a new fixture for each test, so the sign folders of one test are not seen
    // by the next.
    gm::test::TempFolder temp{"gm-sign-playback"};
};

TEST_F(VirtualSignPlays, TheRunningSequencesMessagesInOrderAsTheStationReviewsThem) {
    const config::ConfigRecord sign = signOf(80, 1);
    const fs::path folder = temp.path() / "direct-1";
    holdMessage(folder, "FIRST", panel("ONE"));
    holdMessage(folder, "SECOND", panel("TWO"));
    holdMessage(folder, "OTHER", panel("NOT NOW"));
    // No message called MISSING is stored, so the playlist passes over it and keeps the order of
    // the other two.
    holdSequence(folder, "$ON_0700.S01", "FIRST,MISSING,SECOND");
    holdSequence(folder, "$ON_0600.S01", "OTHER");  // earlier: not what runs at 09:00

    Shown s(folder, sign);
    const SignShowing& now = s.playback.showing();
    EXPECT_TRUE(now.lit());
    EXPECT_EQ(now.sequence, "$ON_0700.S01");
    EXPECT_EQ(now.playlist, (std::vector<std::string>{"FIRST", "SECOND"}));

    std::vector<std::string> played;
    std::vector<std::size_t> startsAt;
    // The second round shows that the playlist starts again at its first message.
    for (int round = 0; round < 2; ++round)
        EXPECT_FALSE(s.playback.playRound([&](const SignShowing& showing) {
            played.push_back(showing.message);
            // The callback runs before the message draws, so the number of frames so far is the
            // index of its first one.
            startsAt.push_back(s.host.frames.size());
        }));
    EXPECT_EQ(played, (std::vector<std::string>{"FIRST", "SECOND", "FIRST", "SECOND"}));
    // Each message's frames are those of the station's review of it, one pass.
    const Frames one = reviewPass(sign, panel("ONE")), two = reviewPass(sign, panel("TWO"));
    // A closing offset: four messages need five, so that the last slice also has an end at k + 1.
    startsAt.push_back(s.host.frames.size());
    for (std::size_t k = 0; k < played.size(); ++k) {
        const Frames& expected = played[k] == "FIRST" ? one : two;
        Frames got(s.host.frames.begin() + static_cast<std::ptrdiff_t>(startsAt[k]),
                   s.host.frames.begin() + static_cast<std::ptrdiff_t>(startsAt[k + 1]));
        EXPECT_EQ(got, expected) << "pass " << k << " of " << played[k];
    }
}

TEST_F(VirtualSignPlays, DarkByTheScheduleOrWithNothing) {
    const fs::path folder = temp.path() / "5550100";
    // Built while the folder still holds nothing, so that the reload further down has something to
    // discover.
    Shown empty(folder, signOf(80, 1));
    EXPECT_TRUE(empty.playback.showing().holdsNothing);
    EXPECT_FALSE(empty.playback.showing().lit());
    EXPECT_FALSE(empty.playback.playRound());
    EXPECT_TRUE(empty.host.frames.empty());

    holdMessage(folder, "HELLO", panel("HELLO"));
    holdSequence(folder, "$ON_0700.S01", "HELLO");
    // At 09:00 both sequences have started and the later one, 08:00, decides: the sign is off. At
    // 07:30 only the 07:00 sequence has started, so the sign is lit.
    holdSequence(folder, "$OFF0800.S01", "");
    empty.playback.reload();  // what another process stored shows after a reload
    const SignShowing& off = empty.playback.showing();
    EXPECT_FALSE(off.holdsNothing);
    EXPECT_EQ(off.running.state, sign::SignState::Off);
    EXPECT_EQ(off.sequence, "$OFF0800.S01");
    EXPECT_FALSE(off.lit());
    // No reload is needed here, because showing() looks at the clock again by itself.
    empty.now = at(2026, 12, 21, 7, 30);
    EXPECT_TRUE(empty.playback.showing().lit());
    // A sequence for another sign number is not this sign's.
    Shown other(folder, signOf(80, 1), 2);
    EXPECT_EQ(other.playback.showing().running.state, sign::SignState::None);
}

TEST_F(VirtualSignPlays, TheTimeFieldReadsTheSignsOwnClock) {
    const config::ConfigRecord sign = signOf(80, 1);
    const fs::path folder = temp.path() / "direct-1";
    holdMessage(
        folder, "CLOCK",
        Bytes{data::PANEL_MODE, data::TIME_FIELD, data::END_OF_PANEL, data::END_OF_MESSAGE});
    // Starting at midnight, the sequence runs at 09:00 and at 12:25 alike, so the schedule gives
    // the same result by either clock.
    holdSequence(folder, "$ON_0000.S01", "CLOCK");
    {
        sign::SignMemory m(folder);
        // The difference is kept in seconds, here 12300. Added to 09:00, which is 32400, it makes
        // 44700, or 12:25. It is stored before the playback is built, so no reload is needed.
        ASSERT_TRUE(m.setClock(3 * 3600 + 25 * 60));  // the sign is 3:25 ahead of the station
    }
    Shown s(folder, sign);
    ASSERT_FALSE(s.playback.playRound());

    // reviewPass() makes a host of its own and offers no way to set the time, so the comparison
    // player is put together by hand around this fixed clock.
    struct At1225 : message::test::MachinelessHost {
        platform::DosTime timeOfDay() override { return {12, 25, 0, 0}; }
    };
    At1225 host;
    message::SignPlayer station(sign, host);
    host.pacing = &station.renderer.pacing;
    simulator::drawSignFrame(station.renderer);
    station.interpreter.mode() = EditorMode::REVIEW;
    ASSERT_FALSE(
        message::playPass(station.interpreter, s.playback.memory().messages().at("CLOCK").record));
    EXPECT_EQ(s.host.frames, host.frames) << "09:00 + 3:25 shows 12:25";
}

TEST_F(VirtualSignPlays, TwentySignsPlaySideBySide) {
    constexpr int SIGNS = 20;
    std::vector<std::unique_ptr<Shown>> signs;
    for (int n = 1; n <= SIGNS; ++n) {
        const fs::path folder = temp.path() / ("direct-" + std::to_string(n));
        holdMessage(folder, "M", panel("SIGN " + std::to_string(n)));
        // The padding gives .S01 to .S20, two digits throughout, which keeps the file name at the
        // 12 characters that entry() has room for.
        holdSequence(folder, "$ON_0700.S" + std::string(n < 10 ? "0" : "") + std::to_string(n),
                     "M");
        // Sizes differ from sign to sign: sign 1 has 64 columns and 2 lines, sign 20 has 140
        // columns and 3 lines. The unique_ptr keeps each Shown in place when the vector grows, as
        // its clock lambda and pacing pointer require.
        signs.push_back(std::make_unique<Shown>(folder, signOf(60 + 4 * n, 1 + n % 3), n));
    }
    // Round after round, each sign in turn: none may disturb another's sign or timers.
    for (int round = 0; round < 2; ++round)
        for (auto& s : signs) EXPECT_FALSE(s->playback.playRound());
    for (int n = 1; n <= SIGNS; ++n) {
        Shown& s = *signs[static_cast<std::size_t>(n - 1)];
        const Frames pass =
            reviewPass(signOf(60 + 4 * n, 1 + n % 3), panel("SIGN " + std::to_string(n)));
        // Each sign holds one message, so a round is one pass and two rounds must equal the same
        // pass twice. A frame lost, added or changed by a neighbour would break the match.
        Frames twice = pass;
        twice.insert(twice.end(), pass.begin(), pass.end());
        EXPECT_EQ(s.host.frames, twice) << "sign " << n;
    }
}

}  // namespace
}  // namespace gm::sign_playback
