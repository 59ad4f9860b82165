#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/machine.h"
#include "platform/pc.h"
#include "test_support/temp_folder.h"

using gm::test::TempFolder;

using namespace gm;
using namespace gm::platform;
using namespace std::chrono_literals;

namespace {

struct MachineTest : testing::Test {
    TempFolder dir;
    std::unique_ptr<Machine> m;
    void SetUp() override {
        MachineSetup s;
        s.clock = std::make_unique<VirtualClock>();
        s.startDirectory = dir.path();
        m = std::make_unique<Machine>(std::move(s));
    }
};

// Delivers a key once machine time reaches `at`.
class TimedKey : public FrontEnd {
  public:
    TimedKey(Nanos at, std::uint16_t code) : at_(at), code_(code) {}
    void keyWanted(Machine& m) override {
        // sent_ keeps the key from being pushed again on later calls.
        if (!sent_ && m.clock().now() >= at_) {
            m.keyboard().push({code_, 0});
            sent_ = true;
        }
    }
    std::optional<Nanos> deadline() const override {
        // Tells a waiting machine how far ahead it may jump. Once the key is sent there is nothing
        // more to wake for.
        return sent_ ? std::nullopt : std::optional<Nanos>(at_);
    }

  private:
    Nanos at_;
    std::uint16_t code_;
    bool sent_ = false;
};

}  // namespace

TEST_F(MachineTest, WaitingForAKeyJumpsVirtualTimeToTheKey) {
    TimedKey fe(600s, 0x1C0D);
    m->setFrontEnd(&fe);
    EXPECT_EQ(bios::waitKey(), 0x1C0D);
    EXPECT_GE(m->clock().now(), 600s);
    // A tick lasts about 55 ms, so this leaves room for the key to be noticed at the first tick
    // after it is due.
    EXPECT_LT(m->clock().now(), 600s + 60ms);
    // The ticks inside the jump must have been counted, not skipped.
    EXPECT_EQ(m->ticks(), ticksAt(m->clock().now()));
}

TEST_F(MachineTest, PollingTheKeyboardIdlesOnlyWhenItFindsNothingTwice) {
    Nanos before = m->clock().now();
    EXPECT_FALSE(bios::peekKey().has_value());  // first fruitless poll: no idle
    EXPECT_EQ(m->clock().now(), before);
    EXPECT_FALSE(bios::peekKey().has_value());  // second: idles to the next tick
    EXPECT_EQ(m->clock().now(), tickTime(1));
    // Other work clears the count of fruitless polls, so the next one is a first poll again and
    // time stays at tick 1.
    bios::pokeVideo(0, 'x');  // work between polls
    EXPECT_FALSE(bios::peekKey().has_value());
    EXPECT_EQ(m->clock().now(), tickTime(1));
}

TEST_F(MachineTest, RetraceWaitLoopsAdvanceToTheEdges) {
    // Wait for the start of a retrace, as the simulator does before copying a frame.
    while (pc::in(0x3DA) & 0x08) {
    }
    while (!(pc::in(0x3DA) & 0x08)) {
    }
    // The first loop leaves a retrace already under way, so the second stops at the start of a
    // fresh one. t is then less than 1000 ns past a frame start, because the waits jump to the
    // edge.
    Nanos t = m->clock().now();
    EXPECT_TRUE(inVerticalRetrace(t));
    EXPECT_LT(t.count() % kFramePeriod.count(), 1000);
}

TEST_F(MachineTest, DosInputGivesExtendedKeysAsZeroThenScanCode) {
    m->keyboard().push({0x3B00, 0});
    m->keyboard().push({0x1E61, 0});
    // F1 has no character, so it takes two reads, and its second half comes before the next key.
    EXPECT_EQ(dos::readCharRaw(), 0x00);
    EXPECT_EQ(dos::readCharRaw(), 0x3B);
    EXPECT_EQ(dos::readCharRaw(), 'a');
}

namespace {
int gBreaks = 0;
void onBreak() {
    ++gBreaks;
    // Ends the program that run started, and run returns the 7.
    dos::terminate(7);
}
}  // namespace

TEST_F(MachineTest, CtrlCInACheckingReadRunsTheBreakHandler) {
    gBreaks = 0;
    pc::setBreakVector(onBreak);
    m->keyboard().push({0x2E03, ShiftBits::kCtrl});
    int status = m->run([] { dos::readCharNoEcho(); });
    EXPECT_EQ(status, 7);
    EXPECT_EQ(gBreaks, 1);
    // A raw read takes Ctrl-C as a character.
    m->keyboard().push({0x2E03, ShiftBits::kCtrl});
    EXPECT_EQ(dos::readCharRaw(), 0x03);
}

TEST_F(MachineTest, ABreakRequestedBySignalArrivesAtTheNextPlatformCall) {
    gBreaks = 0;
    pc::setBreakVector(onBreak);
    // The request names no machine and runs no handler yet. The handler runs within the next call,
    // pokeVideo, so FAIL is not reached.
    Machine::requestBreak();
    int status = m->run([] {
        bios::pokeVideo(0, 'y');
        FAIL() << "the break should have ended the program";
    });
    EXPECT_EQ(status, 7);
    EXPECT_EQ(gBreaks, 1);
}

TEST_F(MachineTest, ConsoleOutputIsTranscribedAndBellsAreTimed) {
    std::string transcript;
    m->onConsoleOutput = [&](std::uint8_t b) { transcript += static_cast<char>(b); };
    m->clock().advanceTo(2500ms);
    // The $ ends the string and is not printed. Carriage return and line feed put the later C at
    // the start of row 1.
    dos::writeString("AB\a\r\n$ignored");
    dos::writeChar('C');
    EXPECT_EQ(transcript, "AB\a\r\nC");
    ASSERT_EQ(m->bellTimes().size(), 1u);
    EXPECT_DOUBLE_EQ(m->bellTimes()[0], 2.5);
    EXPECT_EQ(m->video().textChar(0, 0, 0), 'A');
    EXPECT_EQ(m->video().textChar(0, 1, 0), 'C');
}

TEST_F(MachineTest, MouseVectorShowsTheKindOfDriver) {
    EXPECT_EQ(pc::mouseVector().segment, 0);
    EXPECT_EQ(pc::mouseReset(), 0);
    TempFolder d2;
    MachineSetup s;
    s.clock = std::make_unique<VirtualClock>();
    s.startDirectory = d2.path();
    s.mouse = MouseKind::Iret;
    // The newer machine is current until the test ends, so the pc calls below reach it. Its vector
    // is set but points at CFh, the IRET instruction: a program that looks at the segment alone
    // would take it for a driver.
    Machine iret(std::move(s));
    EXPECT_NE(pc::mouseVector().segment, 0);
    EXPECT_EQ(pc::mouseVectorByte(), 0xCF);
}

TEST(MouseDriver, AClickBetweenTwoLooksIsSeenOnce) {
    platform::Mouse mouse(MouseKind::Driver);
    mouse.report(10, 10, 1);
    mouse.report(12, 10, 0);  // down and up before the program looked
    EXPECT_EQ(mouse.buttons(), 0);
    // Returns the buttons held now together with those pressed since the last look, then forgets
    // the presses. The short click therefore shows once, and a held button on each look.
    EXPECT_EQ(mouse.takeButtons(), 1);
    EXPECT_EQ(mouse.takeButtons(), 0);
    mouse.report(12, 10, 2);  // held: seen on every look
    EXPECT_EQ(mouse.takeButtons(), 2);
    EXPECT_EQ(mouse.takeButtons(), 2);
    mouse.report(12, 10, 3);
    EXPECT_EQ(mouse.takeButtons(), 3);
    mouse.report(12, 10, 0);
    EXPECT_EQ(mouse.takeButtons(), 0);
    mouse.setHorizontalLimits(100, 200);
    EXPECT_EQ(mouse.x(), 100) << "held to the limits";
}

TEST_F(MachineTest, RetraceWaitsWithInterruptsOffStillEnd) {
    pc::disableInterrupts();
    m->clock().advanceTo(tickTime(1) - 1ms);  // a tick falls due during the wait
    for (int frame = 0; frame < 10; ++frame) {
        while (pc::in(0x3DA) & 0x08) {
        }
        while (!(pc::in(0x3DA) & 0x08)) {
        }
    }
    EXPECT_EQ(m->ticks(), 0u);  // held back while interrupts are off
    pc::enableInterrupts();
    // The ticks held back are made up in full, unlike those masked at port 21h, where a single
    // request is kept.
    EXPECT_EQ(m->ticks(), ticksAt(m->clock().now()));
}

TEST_F(MachineTest, KeyPollsRightAfterRetracePollsStillWakeAtTheRetrace) {
    // A step delay: retrace polls and key polls in turn, counting retrace starts.
    int starts = 0;
    // Starts as true so that a retrace already under way is not counted as a start.
    bool was = true;
    Nanos third{};
    while (starts < 3) {
        bool now = pc::in(0x3DA) & 0x08;
        if (now && !was && ++starts == 3) third = m->clock().now();
        was = now;
        bios::peekKey();
        // A second empty poll would normally idle to the next timer tick and could sleep through a
        // retrace. The retrace polls just before it make it wake at the retrace instead.
        bios::peekKey();
    }
    // Three frames, not three timer ticks.
    EXPECT_LT(third, 3 * kFramePeriod + 2ms);
}

namespace {

// A line whose far end has said nothing: its descriptor is a pipe nobody writes to.
struct SilentDescriptorLine final : LinkBackend {
    int fd;
    explicit SilentDescriptorLine(int f) : fd(f) {}
    void send(std::uint8_t) override {}
    std::optional<std::uint8_t> receive() override { return std::nullopt; }
    int waitHandle() const override { return fd; }
    void nothingToRead(Nanos) override { ++waitsInVain; }
    int waitsInVain = 0;
};

// Records what each wait was asked to watch, and sleeps not at all.
struct WaitRecorder final : FrontEnd {
    std::vector<std::vector<int>> waits;
    bool waitForInput(Machine&, Nanos, std::span<const int> lines) override {
        waits.emplace_back(lines.begin(), lines.end());
        return false;
    }
};

}  // namespace

// A front-end waits on its own input and on the links together: a wait on a silent line then
// costs no wake-ups of its own (it used to be cut into 10 ms slices whenever there was a
// front-end). A wait that found nothing tells the line, which then need not look again at once.
TEST(MachineOnTheRealClock, TheFrontEndWaitsOnTheLinksDescriptors) {
    TempFolder dir;
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    {
        MachineSetup s;
        s.clock = std::make_unique<RealClock>();
        s.startDirectory = dir.path();
        Machine m(std::move(s));
        WaitRecorder fe;
        m.setFrontEnd(&fe);
        auto line = std::make_unique<SilentDescriptorLine>(pipeFds[0]);
        SilentDescriptorLine* silent = line.get();
        m.uart(0x2F8)->attach(std::move(line));
        for (int i = 0; i < 4; ++i) pc::in(0x2FD);
        ASSERT_FALSE(fe.waits.empty());
        EXPECT_EQ(fe.waits.front(), std::vector<int>{pipeFds[0]});
        EXPECT_EQ(silent->waitsInVain, static_cast<int>(fe.waits.size()));
        m.setFrontEnd(nullptr);
    }
    ::close(pipeFds[0]);
    ::close(pipeFds[1]);
}

TEST(MachineLifetime, MachinesEndInReverseOrderOrTheProgramStops) {
    auto make = [] {
        MachineSetup s;
        s.clock = std::make_unique<VirtualClock>();
        return std::make_unique<Machine>(std::move(s));
    };
    {
        auto outer = make();
        auto inner = make();
        EXPECT_EQ(&Machine::current(), inner.get());
        inner.reset();
        EXPECT_EQ(&Machine::current(), outer.get());
    }
    // The block runs in a child process, so the stop does not end the test run. Ending outer while
    // inner is alive must stop the program with this message on its error output.
    EXPECT_DEATH(
        {
            auto outer = make();
            auto inner = make();
            outer.reset();
        },
        "ended before the one made after it");
}
