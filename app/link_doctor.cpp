/*
 * Builds a machine of its own, opens the configured ports on it and probes them through their UART
 * registers, with AT for a modem link and SYN for a direct one. The link kind comes from
 * MQ900.CFG, and the baud rate from that kind and the /S switch. The ports and the link are set up
 * before machine.run, the probing happens inside it, and endLink follows. The counts kept during
 * the run decide the closing line and the exit status.
 */
#include "link_doctor.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iostream>
#include <ostream>
#include <vector>

#include "config/config_record.h"
#include "host_options.h"
#include "link_setup.h"
#include "platform/machine.h"
#include "ports.h"

namespace gm::app {

namespace fs = std::filesystem;
using platform::Machine;
using platform::Nanos;

namespace {

// Three seconds; the "silent for 3 s" texts below repeat the figure and must change with it.
constexpr Nanos kAnswerWait{3'000'000'000};
constexpr std::uint8_t kSyn = 0x16;
// Registers by offset, as the station sets them up.
constexpr int kData = 0, kDivisorHigh = 1, kLcr = 3, kMcr = 4, kLsr = 5, kMsr = 6;

struct LinkKind {
    bool modem = true;
    char dialling = 'T';
    bool found = false;
};

// The name is compared in upper case, so mq900.cfg is found too, and the first match ends the
// search. With no such file, or a folder that cannot be listed, the defaults stand: a modem link,
// not found.
LinkKind readLinkKind(const fs::path& station) {
    LinkKind kind;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(station, ec)) {
        std::string name = e.path().filename().string();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        if (name != "MQ900.CFG") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        config::ConfigRecord record;
        config::decodeConfigOver(bytes, record);
        kind.found = true;
        // Every link kind but 'S' counts as a modem.
        kind.modem = record.linkKind != 'S';
        kind.dialling = record.linkKind;
        return kind;
    }
    return kind;
}

bool slowSwitch(const std::string& tail) {
    // Stopping one short of the end keeps tail[i + 1] in range when the tail ends in '/'. "/D /s"
    // counts, as case is ignored.
    for (std::size_t i = 0; i + 1 < tail.size(); ++i)
        if (tail[i] == '/' && std::toupper(static_cast<unsigned char>(tail[i + 1])) == 'S')
            return true;
    return false;
}

std::string hex3(std::uint16_t base) {
    char b[8];
    std::snprintf(b, sizeof b, "%03Xh", base);
    return b;
}

// Makes a reply printable on one line: "OK" with CR LF becomes OK<0D><0A>.
std::string shown(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char b[8];
            std::snprintf(b, sizeof b, "<%02X>", c);
            out += b;
        }
    }
    return out;
}

// One port, driven through its registers on the machine as the station drives it.
class PortProbe {
  public:
    PortProbe(Machine& m, std::uint16_t base) : m_(m), base_(base) {}

    // A line status of FFh, all bits set, is taken as no UART at this address.
    bool fitted() { return m_.in(base_ + kLsr) != 0xFF; }

    // Order matters. 80h in the line control register turns offsets 0 and 1 into the divisor
    // latch, so it comes before the two divisor bytes; 07h then closes the latch and sets 8 data
    // bits, no parity and 2 stop bits. The 03h before them raises DTR and RTS.
    void setUp(std::uint16_t divisor) {
        m_.out(base_ + kMcr, 0x03);
        m_.out(base_ + kLcr, 0x80);
        m_.out(base_ + kDivisorHigh, static_cast<std::uint8_t>(divisor >> 8));
        m_.out(base_ + kData, static_cast<std::uint8_t>(divisor & 0xFF));
        m_.out(base_ + kLcr, 0x07);
        // With the latch closed, offset 0 is data again; the two reads discard bytes left from
        // before the probe.
        m_.in(base_ + kData);
        m_.in(base_ + kData);
    }

    void send(const std::string& text) {
        for (char c : text) {
            // Waits for the transmitter to be empty (bit 5). Each character has its own limit,
            // after which it is written anyway, so a stuck port delays the check but does not stop
            // it.
            Nanos end = m_.clock().now() + kAnswerWait;
            while (!(m_.in(base_ + kLsr) & 0x20) && m_.clock().now() < end) {
            }
            m_.out(base_ + kData, static_cast<std::uint8_t>(c));
        }
    }

    // Bytes received until `done` says so or the wait ends.
    template <typename Done>
    std::string receiveUntil(Done done) {
        std::string got;
        // The limit covers the whole answer, not each byte. `done` is asked before each read, so
        // nothing after a complete answer is taken; when time runs out, the caller gets what has
        // come so far.
        Nanos end = m_.clock().now() + kAnswerWait;
        while (m_.clock().now() < end && !done(got)) {
            if (m_.in(base_ + kLsr) & 0x01) got += static_cast<char>(m_.in(base_ + kData));
        }
        return got;
    }

    std::string modemLines() {
        // Read once, so the four lines shown belong to the same moment.
        std::uint8_t msr = m_.in(base_ + kMsr);
        auto line = [msr](const char* name, std::uint8_t bit) {
            return std::string(name) + ((msr & bit) ? " on" : " off");
        };
        using namespace platform::ModemLines;
        return line("CTS", kCts) + ", " + line("DSR", kDsr) + ", " + line("DCD", kDcd) + ", " +
               line("RI", kRing);
    }

    void lowerLines() { m_.out(base_ + kMcr, 0x00); }

  private:
    Machine& m_;
    std::uint16_t base_;
};

// The whole result, so that none of it is left on the line when the check moves on: verbose
// "OK" up to its CR LF, or the numeric 0 and its CR.
bool modemAnswered(const std::string& got) {
    // A numeric 0 counts only as the whole reply or right after a CR or LF: an echoed "AT\r0\r"
    // passes, "10\r" does not.
    return got.find("OK\r\n") != std::string::npos || got == "0\r" ||
           got.find("\n0\r") != std::string::npos || got.find("\r0\r") != std::string::npos;
}

// Talks to one port; returns whether it answered.
bool checkPort(Machine& m, const PortChoice& c, const LinkKind& kind, std::uint16_t divisor,
               std::ostream& out) {
    PortProbe probe(m, c.base);
    if (!probe.fitted()) {
        out << "no UART fitted, not checked\n";
        return true;
    }
    probe.setUp(divisor);
    bool answered = false;
    if (kind.modem) {
        probe.send("AT\r");
        std::string got = probe.receiveUntil([](const std::string& g) { return modemAnswered(g); });
        // Tested again because receiving also ends when the time runs out.
        answered = modemAnswered(got);
        out << "sent AT, ";
        if (answered)
            out << "answered OK";
        else if (got.empty())
            out << "silent for 3 s";
        else
            out << "answered \"" << shown(got) << "\", not OK";
    } else {
        probe.send(std::string(1, static_cast<char>(kSyn)));
        std::string got = probe.receiveUntil([](const std::string& g) {
            return g.find(static_cast<char>(kSyn)) != std::string::npos;
        });
        // SYN may stand anywhere in the reply, so stray bytes before it do no harm.
        answered = got.find(static_cast<char>(kSyn)) != std::string::npos;
        out << "sent SYN, ";
        if (answered)
            out << "answered SYN";
        else if (got.empty())
            out << "silent for 3 s";
        else
            out << "answered \"" << shown(got) << "\", no SYN";
    }
    // The lines are reported before DTR and RTS are dropped, as the other end may react to the
    // drop.
    out << "; modem lines " << probe.modemLines() << "\n";
    probe.lowerLines();
    return answered;
}

}  // namespace

int checkLinks(const platform::HostSettings& settings, const LinkCheckSetup& setup,
               std::ostream& out) {
    LinkKind kind = readLinkKind(setup.station);
    bool slow = slowSwitch(setup.commandTail);
    // 115200 divided by these gives the rate: 60h is 1200 baud, 30h 2400 and 0Ch 9600. /S wins
    // over both link kinds.
    std::uint16_t divisor = slow ? 0x60 : kind.modem ? 0x30 : 0x0C;
    platform::MachineSetup ms;
    if (setup.virtualClock) ms.clock = std::make_unique<platform::VirtualClock>();
    ms.startDirectory = setup.station;
    Machine machine(std::move(ms));
    Ports ports(machine, settings, setup.station);
    LinkSetup link = setUpLink(settings, machine, setup.station);  // the check traced too
    if (!link.error.empty()) {
        std::cerr << "glowmarquee: " << link.error << "\n";
        return kExitBadOptions;
    }
    out << "Link check: " << (kind.modem ? "modem link" : "direct RS232 link")
        << (kind.found ? " (MQ900.CFG)" : " (no MQ900.CFG: the station's default)") << ", "
        << 115200 / divisor << " baud 8N2\n";
    std::vector<PortChoice> choices = portChoices(settings);
    int checked = 0, answering = 0;
    int status = machine.run([&] {
        for (std::size_t i = 0; i < choices.size(); ++i) {
            const PortChoice& c = choices[i];
            out << hex3(c.base) << " " << c.key << " = " << c.setting << ": ";
            // The notices are matched to the choices by index, so both lists must keep the same
            // order.
            const std::string& notice = ports.openNotices()[i];
            if (!notice.empty()) {
                out << "not opened: " << notice << "\n";
                // A port that did not open counts as checked but never as answering, so it alone
                // makes the status 1.
                ++checked;
                continue;
            }
            // A port set to "none" is still probed and shown, but stays out of both counts.
            if (c.setting != "none") ++checked;
            bool ok = checkPort(machine, c, kind, divisor, out);
            if (ok && c.setting != "none") ++answering;
        }
    });
    // Comes before the status test, so the link is ended also when the run returned an error.
    endLink(link, machine);
    if (status != 0) return status;
    out << (checked == 0 ? "No port to check.\n"
                         : "The link answers on " + std::to_string(answering) + " of " +
                               std::to_string(checked) + (checked == 1 ? " port.\n" : " ports.\n"));
    // Nothing to check is no success: 0 of 0 gives 1, as does 1 of 2.
    return checked > 0 && answering == checked ? 0 : 1;
}

}  // namespace gm::app
