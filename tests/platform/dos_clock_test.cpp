/*
 * Pins down the station's clock: its date and time run from a start given in seconds, move with
 * the machine's clock and can be set by the program. The machines built by machineAt use a
 * VirtualClock, so expected times are exact; one test runs without it and allows two seconds of
 * drift. The second half writes or dates host files and checks that their listed stamps do not
 * depend on the start of the machine that lists them.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>

#include "platform/machine.h"
#include "test_support/temp_folder.h"

using gm::test::TempFolder;

using namespace gm::platform;
using namespace std::chrono_literals;

namespace {

// start is naive seconds: the station's own wall time counted from 1970 with no time zone applied,
// so 1797931800 reads back as 09:30 on the station.
std::unique_ptr<Machine> machineAt(const TempFolder& dir, std::int64_t start) {
    MachineSetup s;
    s.clock = std::make_unique<VirtualClock>();
    s.startDirectory = dir.path();
    s.stationStart = start;
    return std::make_unique<Machine>(std::move(s));
}

constexpr std::int64_t k20261222_0930 = 1797931800;

}  // namespace

TEST(StationClock, FollowsTheVirtualClockFromItsStart) {
    TempFolder dir;
    auto m = machineAt(dir, k20261222_0930);
    DosDate d = m->date();
    EXPECT_EQ(d.year, 2026);
    EXPECT_EQ(d.month, 12);
    EXPECT_EQ(d.day, 22);
    EXPECT_EQ(d.weekday, 2);  // a Tuesday
    // 30 minutes and 5 seconds after 09:30:00 is 10:00:05, so the minute wraps and the hour
    // carries.
    m->clock().advanceTo(Nanos{(30LL * 60 + 5) * 1'000'000'000LL});
    DosTime t = m->time();
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 5);
}

TEST(StationClock, SetDateRefusesWhatDosRefuses) {
    TempFolder dir;
    auto m = machineAt(dir, k20261222_0930);
    struct Case {
        int y, mo, d;
        bool ok;
    };
    // Years run from 1980 to 2099, tried on both sides of each end. 2000 is a leap year, being
    // divisible by 400; 2100-02-29 already fails on its year.
    const Case cases[] = {
        {1980, 1, 1, true},  {2099, 12, 31, true}, {1979, 12, 31, false}, {2100, 1, 1, false},
        {2024, 2, 29, true}, {2023, 2, 29, false}, {2000, 2, 29, true},   {2100, 2, 29, false},
        {2026, 4, 30, true}, {2026, 4, 31, false}, {2026, 13, 1, false},  {2026, 0, 1, false},
        {2026, 1, 0, false}, {2026, 1, 31, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d);
        EXPECT_EQ(m->setDate(c.y, c.mo, c.d), c.ok);
        if (c.ok) {
            EXPECT_EQ(m->date().year, c.y);
            EXPECT_EQ(m->date().month, c.mo);
            EXPECT_EQ(m->date().day, c.d);
            EXPECT_EQ(m->time().hour, 9);  // the time of day is kept
        }
    }
}

TEST(StationClock, SetTimeRefusesWhatDosRefusesAndKeepsTheDate) {
    TempFolder dir;
    auto m = machineAt(dir, k20261222_0930);
    // Hundredths go up to 99. Moving to the day's last second and then back to midnight must leave
    // the 22nd alone: a set changes the time of day and does not roll the date.
    EXPECT_TRUE(m->setTime(23, 59, 59, 99));
    EXPECT_EQ(m->time().hour, 23);
    EXPECT_EQ(m->date().day, 22);
    EXPECT_TRUE(m->setTime(0, 0, 0, 0));
    EXPECT_EQ(m->date().day, 22);
    EXPECT_FALSE(m->setTime(24, 0, 0, 0));
    EXPECT_FALSE(m->setTime(12, 60, 0, 0));
    EXPECT_FALSE(m->setTime(12, 0, 60, 0));
    EXPECT_FALSE(m->setTime(12, 0, 0, 100));
    EXPECT_FALSE(m->setTime(-1, 0, 0, 0));
}

TEST(StationClock, RealClockSetsChangeOnlyTheOffsetAndReportIt) {
    TempFolder dir;
    MachineSetup s;
    s.startDirectory = dir.path();
    Machine m(std::move(s));
    std::int64_t reported = 0;
    m.onClockOffsetChanged = [&](std::int64_t o) { reported = o; };
    std::int64_t before = m.stationSeconds();
    ASSERT_TRUE(m.setDate(2030, 6, 15));
    EXPECT_EQ(m.date().year, 2030);
    EXPECT_NE(reported, 0);
    // The station must have moved by as many seconds as the offset that was reported. The host
    // clock runs on between the two readings, hence the tolerance.
    EXPECT_NEAR(static_cast<double>(m.stationSeconds() - before), static_cast<double>(reported),
                2.0);
}

// File stamps are absolute, as DOS keeps them: what the station writes is its clock at the moment
// of writing, whatever clock a later run starts with; a file from outside lists with its own time.
namespace {

// A file that is not found gives an empty stamp, so the caller's comparison fails instead of an
// empty result being dereferenced.
FileStamp listedStamp(Machine& m, const std::string& name) {
    auto found = m.files().findFirst(name, 0);
    return found ? found->stamp : FileStamp{};
}

void writeFile(Machine& m, const std::string& name) {
    auto h = m.files().create(name);
    ASSERT_TRUE(h);
    const std::uint8_t bytes[] = {'H', 'I'};
    ASSERT_TRUE(m.files().write(*h, bytes));
    // Closing is part of writing: content sent to a created file takes its place under the name at
    // a successful close.
    ASSERT_EQ(m.files().close(*h), DosError::None);
}

}  // namespace

TEST(FileStamps, AWrittenFileKeepsItsStampInLaterRunsWhateverTheirStart) {
    TempFolder dir;
    {
        auto m = machineAt(dir, k20261222_0930);
        writeFile(*m, "SAVED.MSG");
        EXPECT_EQ(listedStamp(*m, "SAVED.MSG"), packStamp(k20261222_0930));
    }
    // The first machine ended with its block. The later ones start 61 seconds on, which changes
    // even the minute, 400 days back and 3000 days on.
    for (std::int64_t later :
         {k20261222_0930 + 61, k20261222_0930 - 86'400 * 400, k20261222_0930 + 86'400 * 3000}) {
        SCOPED_TRACE(later);
        auto m = machineAt(dir, later);
        EXPECT_EQ(listedStamp(*m, "SAVED.MSG"), packStamp(k20261222_0930));
    }
}

TEST(FileStamps, AnOutsideFileListsWithItsOwnHostTime) {
    TempFolder dir;
    dir.write("OUTSIDE.MSG", "x");
    std::tm local{};
    local.tm_year = 2005 - 1900;
    local.tm_mon = 2;
    local.tm_mday = 4;
    local.tm_hour = 7;
    local.tm_min = 8;
    // -1 lets mktime work out whether summer time applied, so host is the moment at which the
    // host's local clock showed 07:08.
    local.tm_isdst = -1;
    const std::time_t host = std::mktime(&local);
    struct timespec times[2] = {{host, 0}, {host, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (dir / "OUTSIDE.MSG").c_str(), times, 0), 0);
    // 2005-03-04 07:08 as naive seconds. The listing shows the host's moment as local wall time,
    // so the expected stamp is the same in whichever time zone the test runs.
    constexpr std::int64_t k20050304_0708 = 1109920080;
    for (std::int64_t start : {k20261222_0930, k20261222_0930 + 61}) {
        auto m = machineAt(dir, start);
        EXPECT_EQ(listedStamp(*m, "OUTSIDE.MSG"), packStamp(k20050304_0708));
    }
}
