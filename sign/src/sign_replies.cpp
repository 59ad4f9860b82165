/*
 * Formats a sign's memory, clock and schedule into the reply texts that a session sends to the
 * station. The functions only read the SignMemory they are given and keep no state between calls.
 * The table replies write one CR-ended line per entry and close with an end marker, which is the
 * whole reply when the table is empty.
 */
#include "sign/sign_replies.h"

#include <cctype>
#include <cstdio>

#include "sign/calendar.h"

namespace gm::sign {

namespace {

constexpr const char* kRevision = "1.00";

// "mm/dd/yy hh:mm" of a DOS packed date and time word.
std::string stamp(const std::array<std::uint8_t, 18>& entry) {
    // Both words are stored low byte first: bytes 40 6B give 0x6B40, whose top five bits are hour
    // 13 and next six minute 26.
    unsigned time = entry[0] | entry[1] << 8, date = entry[2] | entry[3] << 8;
    char out[16];
    // The DOS year counts from 1980, so 44 gives 124 % 100 = 24.
    std::snprintf(out, sizeof out, "%02u/%02u/%02u %02u:%02u", (date >> 5) & 0x0F, date & 0x1F,
                  ((date >> 9) + 80) % 100, (time >> 11) & 0x1F, (time >> 5) & 0x3F);
    return out;
}

}  // namespace

std::int64_t clockSeconds(int month, int day, int year, int hour, int minute) {
    // Two-digit years turn over at 80: 79 becomes 2079, 80 becomes 1980.
    int full = year < 80 ? 2000 + year : 1900 + year;
    return daysFromCivil(full, month, day) * 86400 + hour * 3600 + minute * 60;
}

std::string statusReply(const SignMemory& m, SignSeconds signClock, int signNumber) {
    const SignSchedule schedule = m.schedule(signNumber);
    const Running running = runningAt(schedule, signClock);
    const Playlist playing =
        running.sequence
            ? playlist(*running.sequence, [&](const std::string& n) { return m.holdsMessage(n); })
            : Playlist{};
    // Each replacement is exactly as long as the blanks it covers, so the later columns stay where
    // they are.
    std::string s(43, ' ');
    s.replace(0, 9, "OPERATING");
    s[9] = statusLitLetter(running, playing);
    s.replace(11, 3, "RUN");
    s[15] = statusScheduleLetter(running);
    s.replace(19, 9, "000000000");
    s.replace(30, 8, "REVISION");
    s.replace(39, 4, kRevision);
    return s;
}

std::string clockReply(const SignMemory& m, std::int64_t stationSeconds) {
    std::int64_t t = stationSeconds + m.clockOffset();
    std::int64_t inDay = secondOfDay(t);
    const CivilDate c = civilFromDays(dayOfSeconds(t));
    char out[40];
    // The second modulo keeps the year within 0 to 99 even when c.year is negative.
    std::snprintf(out, sizeof out, "%02d/%02d/%02d %02d:%02d TEMP %+d", c.month, c.day,
                  ((c.year % 100) + 100) % 100, static_cast<int>(inDay / 3600),
                  static_cast<int>(inDay / 60 % 60), m.temperatureOffset());
    return out;
}

std::string secondStatusReply(const SignMemory& m, const std::string& signName) {
    std::string shownName = signName;
    for (char& c : shownName)
        c = c == '-' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    char out[128];
    std::snprintf(out, sizeof out, "SIGN %s: %zu MSG, %zu SEQ, %zu GRAPHICS, %zu%% MEMORY USED.",
                  shownName.c_str(), m.messages().size(), m.sequences().size(), m.graphics().size(),
                  m.bytesUsed() * 100 / kMemoryBytes);
    std::string s = out;
    // At most 75 characters go out: a longer text keeps its first 74 and gets a closing full stop.
    if (s.size() > 75) s = s.substr(0, 74) + ".";
    return s;
}

std::string userCountReply(const SignMemory& m) {
    char out[16];
    std::snprintf(out, sizeof out, "UC%08u", static_cast<unsigned>(m.userCount()));
    return out;
}

std::string messageTableReply(const SignMemory& m) {
    std::string s;
    for (const auto& [name, msg] : m.messages()) {
        char line[64];
        std::snprintf(line, sizeof line, "%-8s %s %3zu BYTES\r", name.c_str(),
                      stamp(msg.entry).c_str(), msg.record.size());
        s += line;
    }
    return s + "<END OF MESSAGE TABLE>";
}

std::string sequenceTableReply(const SignMemory& m) {
    std::string s;
    for (const auto& [name, seq] : m.sequences()) {
        // The record's last byte is left out of the listing, so a record must hold at least one
        // byte.
        std::string list(seq.record.begin(), seq.record.end() - 1);
        // 41 characters become 37 plus three dots, 40 in all.
        if (list.size() > 40) list = list.substr(0, 37) + "...";
        s += name + " " + list + "\r";
    }
    return s + "<END OF SEQUENCE TABLE>";
}

std::string graphicTableReply(const SignMemory& m) {
    std::string s;
    for (const auto& [number, g] : m.graphics()) {
        char line[24];
        std::snprintf(line, sizeof line, "%03d %02X%02X %02X%02X\r", number, g.packedDate() >> 8,
                      g.packedDate() & 0xFF, g.hour() & 0xFF, g.minute() & 0xFF);
        s += line;
    }
    return s + "<END OF GRAPHIC TABLE>";
}

}  // namespace gm::sign
