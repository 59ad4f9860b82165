// The audit of one sign: what its tables and clock differ in from the station's plan for it.

#include "comm/sign_audit.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "audit_steps.h"
#include "comm/link.h"
#include "comm/protocol.h"
#include "config/tick_service.h"
#include "connected_menu.h"
#include "platform/clock.h"
#include "platform/pc.h"
#include "record_reading.h"

namespace gm::comm {

namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::size_t kStampLength = 14;  // "mm/dd/yy hh:mm"
// Timer input frequency over its divisor, so seconds times this gives ticks; setClockOnTheMinute
// sizes its wait with it.
constexpr double kTicksPerRealSecond =
    static_cast<double>(platform::kPitHz) / platform::kPitDivisor;

// Days since 1970-01-01 of a date, and the date of a day.
std::int64_t daysOf(int year, int month, int day) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / month / day}.time_since_epoch().count();
}
year_month_day dateOf(std::int64_t days) {
    return year_month_day{sys_days{std::chrono::days{days}}};
}

bool digit(char c) {
    return c >= '0' && c <= '9';
}

// A stamp "mm/dd/yy hh:mm" as a number that orders stamps: yyyymmddhhmm (two-digit years 80-99
// are 19xx, the others 20xx).
std::optional<std::int64_t> stampOrder(std::string_view s) {
    // Looks at the first 14 characters and ignores what follows. It checks the form but not the
    // ranges, so "99/99/24 99:99" still gets a number; readSignClock adds the range checks.
    if (s.size() < kStampLength) return std::nullopt;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 9, 10, 12, 13})
        if (!digit(s[i])) return std::nullopt;
    if (s[2] != '/' || s[5] != '/' || s[8] != ' ' || s[11] != ':') return std::nullopt;
    auto two = [&](std::size_t at) { return (s[at] - '0') * 10 + (s[at + 1] - '0'); };
    const int yy = two(6), year = yy < 80 ? 2000 + yy : 1900 + yy;
    // Each step shifts two decimal places: "03/15/24 08:05" becomes 202403150805, so a plain
    // comparison puts stamps in time order.
    return ((((std::int64_t{year} * 100 + two(0)) * 100 + two(3)) * 100 + two(9)) * 100) + two(12);
}

// Unpacks the DOS date and time words onto the same yyyymmddhhmm scale as stampOrder. Date 0x586F
// is year 44 after 1980, month 3, day 15, and time 0x40A0 is 08:05, giving 202403150805. The
// seconds are dropped because the sign's stamp has none.
std::int64_t entryOrder(const store::DirectoryEntry& e) {
    const int year = 1980 + (e.date >> 9), month = (e.date >> 5) & 0x0F, day = e.date & 0x1F;
    const int hour = e.time >> 11, minute = (e.time >> 5) & 0x3F;
    return ((((std::int64_t{year} * 100 + month) * 100 + day) * 100 + hour) * 100) + minute;
}

std::string upper(std::string s) {
    // toupper is undefined for negative values, so a char above 127 must pass through unsigned
    // char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One line of a table text: its first word and the rest.
struct TableLine {
    std::string name;
    std::string rest;
};

std::vector<TableLine> tableLines(std::string_view text) {
    std::vector<TableLine> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\r', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        // A line starting with "<" closes the table; nothing after it is read.
        if (!line.empty() && line.front() == '<') break;
        const std::size_t space = line.find(' ');
        const std::string name = upper(std::string(line.substr(0, space)));
        // An empty name comes from a blank line or one that starts with a space; both are skipped.
        if (name.empty()) continue;
        std::string rest = space == std::string_view::npos ? "" : std::string(line.substr(space));
        // For a rest of nothing but blanks the search gives npos, and erase then empties the
        // string.
        rest.erase(0, rest.find_first_not_of(' '));
        lines.push_back({name, rest});
    }
    return lines;
}

// The first "mm/dd/yy hh:mm" in a line's rest.
std::optional<std::int64_t> stampIn(std::string_view rest) {
    // Tries every starting position. Adding the length to i, rather than subtracting it from the
    // size, keeps a short rest from wrapping the unsigned arithmetic.
    for (std::size_t i = 0; i + kStampLength <= rest.size(); ++i)
        if (auto o = stampOrder(rest.substr(i, kStampLength))) return o;
    return std::nullopt;
}

// "NNN BYTES" in a line's rest (a number too long for a record is no length).
std::optional<std::size_t> lengthIn(const std::string& rest) {
    const std::size_t at = rest.find(" BYTES");
    if (at == std::string::npos) return std::nullopt;
    // Walks back over the digits just before " BYTES": in "ABC 1234 BYTES" the match is at 8 and
    // start ends at 4, giving 1234.
    std::size_t start = at;
    while (start > 0 && digit(rest[start - 1])) --start;
    // The limit of six digits also keeps stoul from throwing on a number out of its range.
    if (start == at || at - start > 6) return std::nullopt;
    return static_cast<std::size_t>(std::stoul(rest.substr(start, at - start)));
}

// Expects two different values; equal ones would be called newer.
const char* olderOrNewer(std::int64_t sign, std::int64_t station) {
    return sign < station ? "older on the sign" : "newer on the sign";
}

void compareMessages(const SignPlan& plan, std::string_view miText,
                     std::vector<AuditDifference>& out) {
    std::map<std::string, TableLine> onSign;
    // emplace keeps the first line when a name appears twice in the table.
    for (TableLine& l : tableLines(miText)) onSign.emplace(l.name, l);
    std::set<std::string> planned;
    for (const store::DirectoryEntry* e : plan.messages) {
        const std::string name(store::entryBaseName(*e));
        planned.insert(name);
        auto it = onSign.find(name);
        if (it == onSign.end()) {
            out.push_back({"message", name, "missing on the sign"});
            continue;
        }
        const std::optional<std::int64_t> stamp = stampIn(it->second.rest);
        const std::optional<std::size_t> length = lengthIn(it->second.rest);
        // The stamp is judged first and the length only when the stamp agrees or cannot be found,
        // so a message gets at most one difference. A line with neither counts as matching.
        if (stamp && *stamp != entryOrder(*e))
            out.push_back({"message", name, olderOrNewer(*stamp, entryOrder(*e))});
        else if (length && *length != messageRecordBytes(*e).size())
            out.push_back({"message", name, "another length on the sign"});
    }
    // The update clears the sign's messages only when it sends it a sequence.
    if (!plan.clearsMessages()) return;
    for (const auto& [name, line] : onSign)
        if (!planned.count(name))
            out.push_back(
                {"message", name,
                 stationHoldsMessage(name) ? "not sent to this sign" : "not in the station"});
}

void compareSequences(const SignPlan& plan, std::string_view siText,
                      std::vector<AuditDifference>& out) {
    std::map<std::string, TableLine> onSign;
    for (TableLine& l : tableLines(siText)) onSign.emplace(l.name, l);
    std::set<std::string> planned;
    for (const PlannedSequence& s : plan.sequences) {
        planned.insert(s.name);
        auto it = onSign.find(s.name);
        if (it == onSign.end()) {
            out.push_back({"sequence", s.name, "missing on the sign"});
            continue;
        }
        std::string list;
        for (const std::string& m : s.messages) list += (list.empty() ? "" : ",") + m;
        // The virtual signs show a long list cut to 37 characters and "...".
        std::string shown = it->second.rest;
        // A cut list can only be checked as a prefix: "MSG1,MS..." agrees with "MSG1,MSG2,MSG3"
        // because "MSG1,MS" begins it. Without the dots the lists must be equal, order included.
        // An empty list on the sign is not judged.
        const bool cut = shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "...") == 0;
        if (cut) shown.resize(shown.size() - 3);
        if (!shown.empty() && (cut ? list.compare(0, shown.size(), shown) != 0 : shown != list))
            out.push_back({"sequence", s.name, "other messages on the sign"});
    }
    // Extra sequences are reported even when the plan does not clear messages, unlike the extra
    // messages above.
    for (const auto& [name, line] : onSign) {
        if (planned.count(name)) continue;
        const std::vector<std::string> all = stationSequenceNames();
        const bool held = std::find(all.begin(), all.end(), name) != all.end();
        out.push_back({"sequence", name, held ? "not sent to this sign" : "not in the station"});
    }
}

void compareGraphics(const SignPlan& plan, std::string_view giText,
                     std::vector<AuditDifference>& out) {
    const GraphicStamps stamps = parseGraphicTable(giText);
    // Joins the four stamp elements into one number with s[0] weighing most. Widening to 64 bits
    // before the shift by 24 keeps a large first element from turning the result negative.
    auto order = [](const GraphicStamp& s) {
        return std::int64_t{s[0]} << 24 | std::int64_t{s[1]} << 16 | s[2] << 8 | s[3];
    };
    for (int number = 101; number <= 200; ++number) {
        // Graphic 101 sits in slot 0 and 200 in slot 99, both in the sign's stamps and in the
        // station's graphic table.
        const auto slot = static_cast<std::size_t>(number - 101);
        const bool planned =
            std::find(plan.graphics.begin(), plan.graphics.end(), number) != plan.graphics.end();
        const bool present = graphicPresent(stamps[slot]);
        const std::string name = std::to_string(number);
        if (planned && !present) {
            out.push_back({"graphic", name, "missing on the sign"});
        } else if (planned) {
            const std::span<const std::uint8_t, 33> header(
                store::graphicTable.entries[slot].header);
            const GraphicStamp station = graphicStamp(header);
            // Any inequality is a difference; the order only decides whether the text says older
            // or newer.
            if (stamps[slot] != station)
                out.push_back({"graphic", name, olderOrNewer(order(stamps[slot]), order(station))});
        } else if (present) {
            out.push_back(
                {"graphic", name,
                 graphicDefined(number) ? "not sent to this sign" : "not in the station"});
        }
    }
}

// The station's clock now, to the hundredth, as naive seconds.
double stationNow() {
    // A date read before midnight joined to a time read after it would lie a whole day back, so
    // the date is read again and the round repeated if its day changed.
    for (;;) {
        const dos::DosDate d = dos::getDate();
        const dos::DosTime t = dos::getTime();
        const dos::DosDate again = dos::getDate();
        if (again.day != d.day) continue;  // midnight passed in between
        const std::int64_t days = daysOf(d.year, d.month, d.day);
        return static_cast<double>(days * 86400 + t.hour * 3600 + t.minute * 60 + t.second) +
               t.hundredths / 100.0;
    }
}

// Waits `ticks` timer ticks; a waiting key ends the wait and stays for the next exchange.
void waitTicks(unsigned ticks) {
    while (ticks > 0) {
        // The timer is loaded with an 8-bit count, so a long wait is split: 450 ticks run as 200,
        // 200 and 50.
        const auto chunk = static_cast<std::uint8_t>(std::min(ticks, 200u));
        config::linkTimer = chunk;
        // Nothing in this loop changes linkTimer; it ends because the timer is counted down
        // elsewhere, or because a key is waiting.
        while (config::linkTimer != 0)
            if (bios::peekKey()) return;
        ticks -= chunk;
    }
}

// An answer whose text is no valid date has an empty minute but still carries the text in shown,
// so the caller can report what the sign said.
struct ClockAnswer {
    std::optional<std::int64_t> minute;
    std::string shown;
    double at = 0;  // the station's time when the sign read its clock, about
};

std::optional<ClockAnswer> askClock() {
    prepareExchange();
    const double before = stationNow();
    const std::optional<SignReply> reply = sendCommand(CI_COMMAND);
    if (!reply) return std::nullopt;
    ClockAnswer a;
    // The sign reads its clock somewhere between sending and reply, so the midpoint is at most
    // half the exchange time off.
    a.at = (before + stationNow()) / 2;
    a.shown = std::string(reply->text().substr(0, kStampLength));
    a.minute = readSignClock(reply->text());
    return a;
}

}  // namespace

// Gives seconds since 1970 on the sign's own calendar, at the start of the minute shown: "01/02/00
// 00:01" gives 10958 days and 60 seconds, 946771260. The stamp must be at the very start of the
// text.
std::optional<std::int64_t> readSignClock(std::string_view text) {
    const std::optional<std::int64_t> o = stampOrder(text.substr(0, kStampLength));
    if (!o) return std::nullopt;
    const int minute = static_cast<int>(*o % 100), hour = static_cast<int>(*o / 100 % 100);
    const int day = static_cast<int>(*o / 10000 % 100),
              month = static_cast<int>(*o / 1000000 % 100);
    const int year = static_cast<int>(*o / 100000000);
    static constexpr int kLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it indexes kLength; the short-circuit keeps the index within 0 to
    // 11.
    if (month < 1 || month > 12 || day < 1 || day > kLength[month - 1] || hour > 23 || minute > 59)
        return std::nullopt;
    if (!std::chrono::year_month_day{std::chrono::year{year} / month / day}.ok())
        return std::nullopt;  // 29 February of a year that has none
    return daysOf(year, month, day) * 86400 + hour * 3600 + minute * 60;
}

// An error exactly at the tolerance is no difference. Beyond it the sign of the error picks the
// wording, so -75.4 reads "75 s behind the station's".
std::optional<AuditDifference> clockDifference(double error, std::string shown) {
    if (std::fabs(error) <= kClockToleranceSeconds) return std::nullopt;
    const long long whole = std::llround(std::fabs(error));
    return AuditDifference{"clock", "",
                           std::to_string(whole) + " s " + (error > 0 ? "ahead of" : "behind") +
                               " the station's (it read " + shown + ")"};
}

// The order of the three comparisons shows in the result: the audit's one-line reason quotes the
// first difference, so a message comes before a sequence or graphic.
std::vector<AuditDifference> compareWithPlan(const SignPlan& plan, std::string_view miText,
                                             std::string_view siText, std::string_view giText) {
    std::vector<AuditDifference> out;
    compareMessages(plan, miText, out);
    compareSequences(plan, siText, out);
    compareGraphics(plan, giText, out);
    return out;
}

// The sign tells its time only to the minute, so this asks again and again until the minute
// changes and takes that moment as second 0. A failed exchange returns r with the outcome it was
// constructed with.
ClockReading readClockToTheSecond() {
    ClockReading r;
    std::optional<ClockAnswer> first = askClock();
    if (!first) return r;
    r.shown = first->shown;
    if (!first->minute) {
        r.outcome = ClockReading::Outcome::Unreadable;
        return r;
    }
    ClockAnswer previous = *first;
    // 65 seconds is longer than a full minute, so a running clock must turn within the loop; one
    // that does not is reported as stopped.
    while (previous.at - first->at < 65) {
        const std::optional<ClockAnswer> next = askClock();
        if (!next) return r;
        r.shown = next->shown;
        if (!next->minute) {
            r.outcome = ClockReading::Outcome::Unreadable;
            return r;
        }
        if (*next->minute != *first->minute) {
            // The sign's clock reached the start of its new minute between the two answers.
            r.outcome = ClockReading::Outcome::Read;
            // The turn is placed midway between the last two answers. With a new minute of 7200
            // and answers at 7190 and 7192, the error is 7200 - 7191 = 9, so the sign is 9 seconds
            // ahead.
            r.errorSeconds = static_cast<double>(*next->minute) - (previous.at + next->at) / 2;
            return r;
        }
        // Moving previous along keeps the turn between two neighbouring answers; measuring from
        // the first one would blur it by up to a minute.
        previous = *next;
    }
    r.outcome = ClockReading::Outcome::Stopped;
    return r;
}

// The clock command carries no seconds, so it is held back until the station's own minute begins.
// True means the sign replied to it.
bool setClockOnTheMinute() {
    prepareExchange();
    const double now = stationNow();
    // At second 37.5 this gives 22.5; exactly on a minute it gives 60, so the next minute is
    // awaited.
    const double toMinute = 60 - std::fmod(now, 60.0);
    waitTicks(static_cast<unsigned>(std::ceil(toMinute * kTicksPerRealSecond)));
    // The minute just begun (rounded: the wait ends on a tick, a little either side).
    const auto minute = static_cast<std::int64_t>(std::floor((stationNow() + 0.5) / 60)) * 60;
    // Division truncates toward zero, so a time before 1970 needs the shift to round down: -60
    // gives day -1 and inDay 86340, which is 23:59.
    const std::int64_t days = minute >= 0 ? minute / 86400 : (minute - 86399) / 86400;
    const std::int64_t inDay = minute - days * 86400;
    const year_month_day date = dateOf(days);
    return sendCommand(clockCommand(static_cast<int>(unsigned(date.month())),
                                    static_cast<int>(unsigned(date.day())), int(date.year()) % 100,
                                    static_cast<int>(inDay / 3600),
                                    static_cast<int>(inDay / 60 % 60)))
        .has_value();
}

}  // namespace gm::comm
