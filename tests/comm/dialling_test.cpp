// Reaching a sign: dialling with the modem's result codes, the SYN exchange, failure texts, and
// the time limit.

#include <gtest/gtest.h>

#include <regex>

#include "comm/link.h"
#include "config/config_record.h"
#include "console/console.h"
#include "link_fixture.h"

namespace gm::comm {
namespace {

using test::LinkStation;
using test::ScriptedLine;

// Sixteen characters, padded with blanks. The hyphen and the blanks must not reach the modem: the
// dial line carries 5551234.
constexpr std::string_view kEntry = "555-1234        ";

// A modem that answers the dial line with `results`, one result line ("code CR", as V0 sends
// them) every two seconds, as rings come.
void modemAnswering(ScriptedLine& line, std::string results) {
    // The captured `line` gathers bytes across calls until a CR, so the lambda has to be mutable.
    // `results` is copied because the lambda outlives this function.
    line.onByte = [results, line = std::string()](ScriptedLine& l, std::uint8_t b) mutable {
        line.push_back(static_cast<char>(b));
        if (b != CR) return;
        // A match at position 0 means the line starts with this text. Other lines get no answer.
        if (line.rfind("ATV0X0E0D", 0) == 0) {
            std::size_t from = 0;
            while (from < results.size()) {
                std::size_t cr = results.find('\r', from);
                // Each piece keeps its CR: "2\r2\r1\r" goes out as "2\r", "2\r" and "1\r". A tail
                // without a CR is sent as it stands.
                std::size_t end = cr == std::string::npos ? results.size() : cr + 1;
                l.answerAfter(2.0, std::string_view(results).substr(from, end - from));
                from = end;
            }
        }
        // Emptied after each CR, or the next command would be added to this one and compared from
        // the wrong start.
        line.clear();
    };
}

// What a run leaves behind, copied out because the station is gone when dial() returns.
struct Dialled {
    int status = -1;
    ConnectResult result;
    std::string sent;
    std::string row21;
    std::size_t bells = 0;
    double seconds = 0;
    std::optional<int> internalError;
    std::vector<bool> dtr;
    std::string transcript;
};

// Runs one call from UART set-up to the failure text. The fields filled after run() hold good even
// when the program stops inside connectSign, which is how the internal error tests read the
// transcript.
Dialled dial(std::string results, std::vector<test::TimedKey> keys = {}, char kind = 'T',
             int timeout = 60, bool showFailure = true) {
    LinkStation station(kind, std::move(keys));
    modemAnswering(station.line(0x2F8), std::move(results));
    Dialled d;
    d.status = station.run([&] {
        setLinkTimeoutSeconds(timeout);
        console::setTextMode();
        setUpUart();
        d.result = connectSign(kEntry);
        // Read before the failure is shown, so the time covers the call alone.
        d.seconds = station.seconds();
        if (!d.result.connected && showFailure) showConnectFailure(d.result.code);
    });
    d.sent = station.line(0x2F8).sent();
    d.row21 = station.row(21);
    d.bells = station.bells();
    d.internalError = station.exitInfo(d.status).internalError;
    d.dtr = station.line(0x2F8).dtrLevels();
    d.transcript = station.transcript();
    return d;
}

// Takes off trailing blanks only. Leading ones stay, as the cable test checks the column where the
// text starts.
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST(Dialling, TwoRingsThenConnect) {
    // Result 2 is a ring and keeps the wait going; result 1 ends it as connected.
    Dialled d = dial("2\r2\r1\r");
    EXPECT_EQ(d.status, 0);
    EXPECT_TRUE(d.result.connected);
    EXPECT_EQ(d.sent, "ATV0X0E0DT5551234\r");
    EXPECT_EQ(d.bells, 0u);
}

TEST(Dialling, PulseDialling) {
    Dialled d = dial("1\r", {}, 'P');
    EXPECT_EQ(d.sent, "ATV0X0E0DP5551234\r");
}

TEST(Dialling, LineNoiseThenConnect1200) {
    // The length is given because the string starts with a NUL, which would otherwise end it at
    // once. The NUL line is passed over and 5 counts as connected.
    Dialled d = dial(std::string("\0\r5\r", 4));
    EXPECT_TRUE(d.result.connected);
}

TEST(Dialling, FailuresShowTheirTextAndHangUp) {
    struct Row {
        std::string results;
        std::uint8_t code;
        std::string_view text;
    };
    const Row rows[] = {
        {"2\r7\r", '7', "Selected sign giving busy response"},
        {"3\r", '3', "Selected sign not answering"},
    };
    for (const Row& r : rows) {
        Dialled d = dial(r.results);
        // A busy or silent sign is an ordinary failure that returns to the caller, unlike results
        // that stop the program with status 70.
        EXPECT_EQ(d.status, 0);
        EXPECT_FALSE(d.result.connected);
        EXPECT_EQ(d.result.code, r.code);
        EXPECT_EQ(trimmed(d.row21), r.text);
        EXPECT_EQ(d.bells, 1u);
        // The last fall and rise of DTR is the hang-up.
        EXPECT_EQ(d.dtr, (std::vector<bool>{false, true, false, true})) << "hung up";
    }
}

TEST(Dialling, NoDialToneStopsWithInternalError7) {
    Dialled d = dial("6\r");
    EXPECT_EQ(d.status, 70);
    EXPECT_EQ(d.internalError, 7);
    EXPECT_NE(d.transcript.find("No dial tone on phone line (COMMLINK - 7)"), std::string::npos);
    // Straight to the stop: no register dump and no key awaited, only the stop's own value.
    EXPECT_NE(d.transcript.find("0000\r\nINTERNAL ERROR - "), std::string::npos) << d.transcript;
}

TEST(Dialling, AnUnexpectedCodeShowsTheStatusWaitsForAKeyAndStopsWithInternalError5) {
    for (std::string results : {"0\r", "4\r", "9\r", "CONNECT\r"}) {
        // The result line comes 2 s after the dial command, so the key at 5 s is meant for the
        // status display. Pressed while still dialling, it would only beep.
        Dialled d = dial(results, {{5.0, "A"}});
        EXPECT_EQ(d.status, 70) << results;
        EXPECT_EQ(d.internalError, 5);
        // The status word (line status high, modem status low), the key echoed, then the stop.
        EXPECT_TRUE(std::regex_search(d.transcript, std::regex("60[0-9A-F]{2}A"))) << d.transcript;
        EXPECT_NE(d.transcript.find("Invalid modem command response (COMMLINK - 5)"),
                  std::string::npos);
    }
}

TEST(Dialling, EscapeEndsDiallingOtherKeysBeep) {
    // With no results the modem never answers, so only the keys act: X beeps and the wait goes on,
    // then ESC ends it.
    Dialled d = dial("", {{2.0, "X"}, {3.0, "Esc"}});
    EXPECT_FALSE(d.result.connected);
    EXPECT_EQ(d.result.code, ESCAPE_CODE);
    EXPECT_NEAR(d.seconds, 3.0, 0.1);
    EXPECT_EQ(trimmed(d.row21), "User terminated call");
    EXPECT_EQ(d.bells, 2u) << "one for X, one for the failure";
}

TEST(Dialling, ASilentModemEndsAtTheTimeLimit) {
    Dialled d = dial("", {}, 'T', 60);
    EXPECT_EQ(d.result.code, ESCAPE_CODE);
    EXPECT_NEAR(d.seconds, 60.0, 0.3) << "60 s from the dial command, its pause included";
    EXPECT_EQ(trimmed(d.row21), "User terminated call");

    // A limit started again by the key at 40 s would end at 100 s.
    Dialled k = dial("", {{40.0, "X"}}, 'T', 60);
    EXPECT_NEAR(k.seconds, 60.0, 0.3) << "a key does not start the limit again";

    Dialled none = dial("", {{500.0, "Esc"}}, 'T', 0);
    EXPECT_NEAR(none.seconds, 500.0, 0.2) << "0: no limit, only ESC";
}

TEST(SyncDirect, AnotherSynForEveryOtherByteUntilASyn) {
    LinkStation station('S');
    int syns = 0;
    station.line(0x2F8).onByte = [&](ScriptedLine& l, std::uint8_t b) {
        if (b != SYN) return;
        ++syns;
        // The first two SYNs get "?" and the third gets a SYN, so exactly three must go out.
        l.answer(syns < 3 ? "?" : "\x16");
    };
    bool ok = false;
    station.run([&] { ok = syncDirect(); });
    EXPECT_TRUE(ok);
    EXPECT_EQ(station.line(0x2F8).sent(), "\x16\x16\x16");
}

TEST(SyncDirect, ConnectSignOnACableSynchronises) {
    LinkStation station('S');
    station.line(0x2F8).onByte = [](ScriptedLine& l, std::uint8_t b) {
        if (b == SYN) l.answer(SYN);
    };
    ConnectResult r;
    // On a cable the entry is not dialled: the one SYN is all that is sent, with no modem command
    // before it.
    station.run([&] { r = connectSign(kEntry); });
    EXPECT_TRUE(r.connected);
    EXPECT_EQ(station.line(0x2F8).sent(), "\x16");
}

TEST(SyncDirect, ASilentSignEndsByEscapeOrTheTimeLimit) {
    for (auto [keys, timeout, ends] :
         {std::tuple{std::vector<test::TimedKey>{{7.0, "Esc"}}, 60, 7.0},
          std::tuple{std::vector<test::TimedKey>{}, 30, 30.0}}) {
        LinkStation station('S', keys);
        bool ok = true;
        double at = 0;
        std::string text;
        station.run([&] {
            setLinkTimeoutSeconds(timeout);
            console::setTextMode();
            // On a cable the failure text goes to the cursor and not to row 21, so the cursor is
            // put where the check can tell the two apart.
            console::setCursor(10, 4);
            ok = syncDirect();
            at = station.seconds();
            if (!ok) showConnectFailure(ESCAPE_CODE);
        });
        EXPECT_FALSE(ok);
        EXPECT_NEAR(at, ends, 0.2);
        EXPECT_EQ(trimmed(station.row(10)), "    User terminated call")
            << "at the cursor on a cable";
        EXPECT_EQ(station.line(0x2F8).dtrLevels(), (std::vector<bool>{false})) << "no hang-up";
    }
}

TEST(ConnectFailure, AnyOtherCodeIsAnUndefinedResponse) {
    LinkStation station('T');
    station.run([&] {
        console::setTextMode();
        // 'X' stands for a code with no text of its own.
        showConnectFailure('X');
    });
    EXPECT_EQ(trimmed(station.row(21)), "Undefined modem response error");
}

}  // namespace
}  // namespace gm::comm
