// The link steps at the UART: set-up, port selection, bytes each way, the pauses.

#include <gtest/gtest.h>

#include "comm/link.h"
#include "comm/protocol.h"
#include "config/config_record.h"
#include "config/tick_service.h"
#include "console/console.h"
#include "console/program_state.h"
#include "link_fixture.h"
#include "platform/pc.h"

namespace gm::comm {
namespace {

using test::LinkStation;

// The station's time is noted at each CR. The gap between the two is the pause after the reset
// line, and the time from the second CR to the end of the run is the pause after the init line.
TEST(LinkSteps, ModemSetUpSendsResetAndInitWithASecondAfterEach) {
    LinkStation station('T');
    std::vector<double> at;
    station.line(0x2F8).onByte = [&](test::ScriptedLine&, std::uint8_t b) {
        if (b == CR) at.push_back(station.seconds());
    };
    station.run([] { initCommunication(); });
    EXPECT_EQ(station.line(0x2F8).sent(), "ATZ\rATV0X0E0S0=0\r");
    platform::Uart& uart = *station.machine().uart(0x2F8);
    // The UART divides 115200 by this: 30h is 48, which gives 2400 baud.
    EXPECT_EQ(uart.divisor(), 0x30);
    EXPECT_EQ(uart.lineSettings(), (platform::LineSettings{2400, 8, 2, 'N'}));
    EXPECT_TRUE(uart.dtr());
    ASSERT_EQ(at.size(), 2u);
    // The margin is just over one timer tick, 1/18.2065 s or about 0.055 s, since a pause counted
    // in ticks may begin anywhere within one.
    EXPECT_NEAR(at[1] - at[0], 1.0, 0.06);
    EXPECT_NEAR(station.seconds() - at[1], 1.0, 0.06);
    EXPECT_EQ(station.line(0x3E8).sent(), "");
}

// Both ports get the direct divisor, 0Ch or 12, which is 9600 baud. The port base is left at 3E8h,
// so code that wants the first sign has to select it.
TEST(LinkSteps, DirectSetUpLeavesTheSecondaryPortCurrent) {
    LinkStation station('S');
    std::uint16_t base = 0;
    station.run([&] {
        initCommunication();
        base = config::configuration.portBase;
    });
    EXPECT_EQ(base, 0x3E8);
    for (std::uint16_t b : {0x2F8, 0x3E8}) {
        EXPECT_EQ(station.machine().uart(b)->divisor(), 0x0C) << std::hex << b;
        EXPECT_EQ(station.machine().uart(b)->lineSettings().stopBits, 2);
    }
    EXPECT_EQ(station.line(0x2F8).sent(), "") << "no modem commands on a cable";
}

TEST(LinkSteps, SlowBaudAndFirstPortOnly) {
    LinkStation station('S');
    std::uint16_t base = 0;
    bool sign2 = true, sign1 = false;
    station.run([&] {
        // These are set inside run(), after its reset of the program state. A secondary port of 0
        // means that there is none, so the base stays at the first port and sign 2 is refused. The
        // divisor 60h is 96, and 115200 / 96 = 1200 baud.
        primaryPort = 0x3F8;
        secondaryPort = 0;
        directDivisor = modemDivisor = 0x60;
        initCommunication();
        base = config::configuration.portBase;
        sign2 = selectDirectPort(2);
        sign1 = selectDirectPort(1);
    });
    EXPECT_EQ(base, 0x3F8);
    EXPECT_FALSE(sign2);
    EXPECT_TRUE(sign1);
    EXPECT_EQ(station.bells(), 1u) << "sign 2 refused with a beep";
    EXPECT_EQ(station.machine().uart(0x3F8)->lineSettings().baud, 1200u);
}

// Sign 1 is the primary port and sign 2 the secondary. Both exist here, so neither choice beeps.
TEST(LinkSteps, SelectDirectPortChangesOnlyTheBase) {
    LinkStation station('S');
    std::uint16_t one = 0, two = 0;
    station.run([&] {
        initCommunication();
        selectDirectPort(1);
        one = config::configuration.portBase;
        selectDirectPort(2);
        two = config::configuration.portBase;
    });
    EXPECT_EQ(one, 0x2F8);
    EXPECT_EQ(two, 0x3E8);
    EXPECT_EQ(station.bells(), 0u);
}

TEST(LinkSteps, SendLineStopsAtTheFirstCarriageReturn) {
    LinkStation station('T');
    station.run([] { sendLine("AT\rXX"); });
    EXPECT_EQ(station.line(0x2F8).sent(), "AT\r");
}

TEST(LinkSteps, ReceiveEchoesInDiagnosticModeAndTurnsTheSpinner) {
    LinkStation station('S');
    // Queued before the run, so the bytes are due from the start. No set-up is needed to read
    // them: run() has already pointed the port base at this line.
    station.line(0x2F8).answer("A\x06\x15\rB");
    std::string got;
    bios::CursorPos after{};
    station.run([&] {
        diagnosticMode = kFlagSet;
        console::setTextMode();
        console::setCursor(5, 0);
        // receiveByte may come back empty, so the loop polls again; the bound of 50 keeps a lost
        // byte from hanging the test.
        for (int polls = 0; polls < 50 && got.size() < 5; ++polls) {
            if (auto b = receiveByte()) got.push_back(static_cast<char>(*b));
        }
        after = bios::cursorPosition();
    });
    EXPECT_EQ(got, "A\x06\x15\rB");
    EXPECT_EQ(station.row(5).substr(0, 1), "A");
    EXPECT_EQ(station.row(6).substr(0, 1), "B") << "CR then LF; ACK and NAK not echoed";
    // A goes to row 5, column 0. The CR brings the cursor to the start of row 6, where B is
    // written, leaving it at column 1. ACK and NAK are still returned to the caller although they
    // leave nothing on the screen.
    EXPECT_EQ(after.row, 6);
    EXPECT_EQ(after.column, 1);
    EXPECT_EQ(station.row(0).substr(78, 1), "\\") << "five steps: the fifth is the first again";
}

TEST(LinkSteps, TheSpinnerCyclesAtRowZeroColumn78) {
    LinkStation station('S');
    station.line(0x2F8).answer("abcd");
    std::string seen;
    station.run([&] {
        console::setTextMode();
        for (int polls = 0; polls < 50 && seen.size() < 4; ++polls) {
            if (receiveByte()) {
                bios::setCursorPosition(0, 78);
                // The low byte is the character, the high byte its attribute.
                seen.push_back(static_cast<char>(bios::readCharAttr() & 0xFF));
                // The cursor is put elsewhere so that the next turn has to find column 78 by
                // itself.
                bios::setCursorPosition(10, 10);
            }
        }
    });
    // The cycle is written twice so that four steps match wherever in it they begin: "/-\\|" is
    // found from the third character.
    EXPECT_NE(std::string("\\|/-\\|/-").find(seen), std::string::npos) << seen;
}

TEST(LinkSteps, TheSpinnerInGraphicsModeDoesNoHarm) {
    LinkStation station('S');
    station.line(0x2F8).answer("abcdef");
    std::string got;
    station.run([&] {
        // Mode 4 is a graphics mode, where the spinner must neither lose a received byte nor leave
        // the cursor displaced.
        bios::setVideoMode(4);
        bios::setCursorPosition(3, 5);
        for (int polls = 0; polls < 50 && got.size() < 6; ++polls)
            if (auto b = receiveByte()) got.push_back(static_cast<char>(*b));
        bios::CursorPos at = bios::cursorPosition();
        // A moved cursor is added to the text, so the one comparison below checks both the bytes
        // and the position.
        got += at.row == 3 && at.column == 5 ? "" : " (cursor moved)";
    });
    EXPECT_EQ(got, "abcdef");
}

TEST(LinkSteps, NoUartSendsWithoutBlockingAndReceivesNothing) {
    for (char kind : {'S', 'T'}) {
        LinkStation station(kind);
        bool none = false;
        station.run([&] {
            // FFh in the line status reads as "transmitter empty" and "byte waiting" at once. The
            // send therefore does not wait, while the receive must still report nothing. That
            // run() returns at all shows that neither blocks.
            config::configuration.portBase = 0x3E0;  // nothing there: every register reads FFh
            sendByte(SYN);
            none = !receiveByte().has_value();
        });
        EXPECT_TRUE(none) << kind;
    }
}

TEST(LinkSteps, AKeyEndsAPauseAtOnce) {
    // pauseLink reads the key; modemPause leaves it.
    for (bool useModemPause : {false, true}) {
        LinkStation station('T', {{0.3, "A"}});
        double ended = 0;
        bool keyLeft = false;
        station.run([&] {
            useModemPause ? modemPause() : pauseLink();
            ended = station.seconds();
            keyLeft = bios::peekKey().has_value();
        });
        EXPECT_NEAR(ended, 0.3, 0.06) << (useModemPause ? "modemPause" : "pauseLink");
        // A key left by modemPause is still there for the caller to act on; after pauseLink it is
        // gone.
        EXPECT_EQ(keyLeft, useModemPause);
    }
    LinkStation quiet('T');
    double ended = 0;
    quiet.run([&] {
        pauseLink();
        ended = quiet.seconds();
    });
    // Without a key the pause is 18 ticks, about 0.99 s.
    EXPECT_NEAR(ended, 18 / 18.2065, 0.06);
}

TEST(LinkSteps, ModemPauseWaitsForTheSimulatorCountdownsFirst) {
    LinkStation station('T');
    double ended = 0;
    station.run([&] {
        // The 9 ticks of this countdown run out before the pause's own 18 begin: 27 ticks, about
        // 1.48 s.
        config::stepTimer = 9;
        modemPause();
        ended = station.seconds();
    });
    EXPECT_NEAR(ended, 27 / 18.2065, 0.06);
}

TEST(LinkSteps, HangUpDropsDtrForASecond) {
    LinkStation station('T');
    double ended = 0;
    station.run([&] {
        initCommunication();
        // Measured from here because initCommunication has already spent about two seconds on its
        // own pauses.
        double from = station.seconds();
        hangUp();
        ended = station.seconds() - from;
    });
    EXPECT_EQ(station.line(0x2F8).dtrLevels(), (std::vector<bool>{false, true, false, true}));
    EXPECT_NEAR(ended, 1.0, 0.06);
}

// The first false and true come from the set-up on both kinds of link. Only the modem link adds a
// second pair on the way out; on a cable DTR is still up when the program ends.
TEST(LinkSteps, TheExitPathHangsUpAModemLinkOnly) {
    for (char kind : {'T', 'S'}) {
        LinkStation station(kind);
        int status = station.run([] {
            initCommunication();
            quitProgram();
        });
        EXPECT_EQ(status, 0);
        const auto& dtr = station.line(0x2F8).dtrLevels();
        if (kind == 'T')
            EXPECT_EQ(dtr, (std::vector<bool>{false, true, false, true}));
        else
            EXPECT_EQ(dtr, (std::vector<bool>{false, true}));
    }
}

}  // namespace
}  // namespace gm::comm
