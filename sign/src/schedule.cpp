/*
 * Works out what a sign shows at a given second from the names of the sequences it holds.
 * rulesOf() gathers the entries that count, ruleAt() picks what holds at one moment, and
 * runningAt() and scheduleBetween() step from boundary to boundary to find the changes. Nothing is
 * remembered between calls, so the same schedule and second give the same answer. The results
 * point at sequences inside the schedule passed in, which must outlive them.
 */
#include "sign/schedule.h"

#include <algorithm>
#include <array>

#include "sign/calendar.h"
#include "wire/sequence_record.h"

namespace gm::sign {

namespace {

// Entries recur at least every 8 years (29 February across a century year that is not a leap
// year): looking that far back or ahead finds every entry there is.
constexpr std::int64_t kHorizonDays = 8 * 366 + 2;

// The position is the weekday number that weekdayOfDays() gives: day 0, a Thursday, gives 4.
constexpr std::array<std::string_view, 7> kWeekdays = {"SUN", "MON", "TUE", "WED",
                                                       "THU", "FRI", "SAT"};

bool digit(char c) {
    return c >= '0' && c <= '9';
}
// Both characters must already be known to be digits.
int twoDigits(std::string_view s, std::size_t at) {
    return (s[at] - '0') * 10 + (s[at + 1] - '0');
}

// At equal times the higher rank wins.
int rank(ScheduleEntry::Day day) {
    switch (day) {
        case ScheduleEntry::Day::Dated: return 3;
        case ScheduleEntry::Day::Weekday: return 2;
        case ScheduleEntry::Day::Off: return 1;
        case ScheduleEntry::Day::On: return 0;
    }
    return 0;
}

// Points into the schedule's own list of sequences; only the entry is a copy.
struct Counted {
    const HeldSequence* sequence;
    ScheduleEntry entry;
};

// The sequences that take part in the schedule, with their entries: of the sign's number, with
// a schedule in their names, on a date that can occur.
struct Rules {
    std::vector<Counted> entries;
    const HeldSequence* immediate = nullptr;
    std::optional<SignSeconds> immediateSince;
};

Rules rulesOf(const SignSchedule& s) {
    Rules r;
    for (const HeldSequence& h : s.sequences) {
        auto e = readScheduleName(h.name);
        // Sign number 0 takes the sequences of every sign. An entry for 30 February is dropped
        // here, as the day searches below would go through the whole horizon for it in vain.
        if (!e || (s.signNumber != 0 && e->sign != s.signNumber) || !dateCanOccur(*e)) continue;
        r.entries.push_back({&h, *e});
        // If several sequences are marked immediate, the last one in the list wins.
        if (h.immediate) r.immediate = &h;
    }
    if (r.immediate) r.immediateSince = s.immediateSince;
    // The sequence and its arrival time are kept only as a pair, so code that finds immediate set
    // may read immediateSince without a check.
    if (!r.immediateSince) r.immediate = nullptr;
    return r;
}

// The entry in force at t: the latest one not after t, the higher rank at equal times.
const Counted* scheduleWinner(const Rules& r, SignSeconds t) {
    if (r.entries.empty()) return nullptr;
    const std::int64_t today = dayOfSeconds(t);
    // Seconds are dropped, so an entry holds from the first second of its minute.
    const std::int64_t minuteNow = secondOfDay(t) / 60;
    // The search goes back day by day and stops at the first day with an entry. With $ON_0800 and
    // $OFF1800, 07:00 finds nothing today and takes yesterday's 18:00, so the sign is still dark.
    for (std::int64_t day = today; day >= today - kHorizonDays; --day) {
        const Counted* best = nullptr;
        for (const Counted& c : r.entries) {
            if ((day == today && c.entry.minuteOfDay > minuteNow) || !entryOccursOn(c.entry, day))
                continue;
            // A dated entry at 08:00 beats $MON0800 on a Monday, but $ON_0900 beats both from
            // 09:00, since the later time counts before the rank. With time and rank equal the
            // earlier one in the list stays.
            if (!best || c.entry.minuteOfDay > best->entry.minuteOfDay ||
                (c.entry.minuteOfDay == best->entry.minuteOfDay &&
                 rank(c.entry.day) > rank(best->entry.day)))
                best = &c;
        }
        if (best) return best;
    }
    return nullptr;
}

// Finds the first entry in a minute after that of t; the entry of the current minute is already in
// force. At 08:00:30 an 08:00 entry is next due on another day.
std::optional<SignSeconds> entryAfter(const Rules& r, SignSeconds t) {
    if (r.entries.empty()) return std::nullopt;
    const std::int64_t today = dayOfSeconds(t);
    const std::int64_t minuteNow = secondOfDay(t) / 60;
    for (std::int64_t day = today; day <= today + kHorizonDays; ++day) {
        std::optional<int> first;
        for (const Counted& c : r.entries) {
            if ((day == today && c.entry.minuteOfDay <= minuteNow) || !entryOccursOn(c.entry, day))
                continue;
            if (!first || c.entry.minuteOfDay < *first) first = c.entry.minuteOfDay;
        }
        // Day 1 at 08:00 is 86400 + 480 * 60 = 115200.
        if (first) return day * 86400 + std::int64_t{*first} * 60;
    }
    return std::nullopt;
}

// What runs at t, without its next change.
Running ruleAt(const Rules& r, SignSeconds t) {
    Running out;
    if (r.immediate && t >= *r.immediateSince) {
        // The end is counted from the arrival, not from t; otherwise it would move along with t
        // and the immediate sequence would never give way. One that arrives at 10:15 with the next
        // entry at 18:00 runs until 18:00, and without any later entry it runs on.
        const auto end = entryAfter(r, *r.immediateSince);
        if (!end || t < *end) {
            out.state = SignState::On;
            out.sequence = r.immediate;
            out.immediate = true;
            return out;
        }
    }
    if (const Counted* w = scheduleWinner(r, t)) {
        // An Off entry still names its sequence, so a caller can tell what darkens the sign.
        out.state = w->entry.day == ScheduleEntry::Day::Off ? SignState::Off : SignState::On;
        out.sequence = w->sequence;
    }
    return out;
}

// The next moment after t at which what runs may change: a schedule entry, or the arrival of
// the immediate sequence.
std::optional<SignSeconds> boundaryAfter(const Rules& r, SignSeconds t) {
    // A boundary is only a candidate: two entries in a row may name the same sequence, so the
    // callers compare what runs before and after.
    std::optional<SignSeconds> next = entryAfter(r, t);
    if (r.immediate && *r.immediateSince > t && (!next || *r.immediateSince < *next))
        next = r.immediateSince;
    return next;
}

}  // namespace

SignClock clockSetBy(SignSeconds named, std::int64_t programSeconds, std::int64_t errorSeconds) {
    // The offset holds the difference, so the sign's clock goes on with the program's. Set to 1000
    // at program second 900 with an error of 5, the offset is 105, and at program second 960 the
    // sign is at 1065.
    return SignClock{named + errorSeconds - programSeconds, true};
}

std::int64_t clockErrorOf(int signNumber, std::int64_t everySign,
                          const std::map<int, std::int64_t>& perSign) {
    auto own = perSign.find(signNumber);
    return signNumber != 0 && own != perSign.end() ? own->second : everySign;
}

std::optional<ScheduleEntry> readScheduleName(std::string_view n) {
    // 12240830.S07 is 24 December at minute 510 for sign 7. The length check comes first and makes
    // the fixed positions below valid.
    if (n.size() != 12 || n[8] != '.' || n[9] != 'S' || !digit(n[10]) || !digit(n[11]))
        return std::nullopt;
    if (!std::all_of(n.begin() + 4, n.begin() + 8, digit)) return std::nullopt;
    ScheduleEntry e;
    const int hour = twoDigits(n, 4), minute = twoDigits(n, 6);
    if (hour > 23 || minute > 59) return std::nullopt;
    e.minuteOfDay = hour * 60 + minute;
    e.sign = twoDigits(n, 10);
    const std::string_view date = n.substr(0, 4);
    // Month and day are taken as they stand; dateCanOccur() judges them later.
    if (std::all_of(date.begin(), date.end(), digit)) {
        e.day = ScheduleEntry::Day::Dated;
        e.month = twoDigits(date, 0);
        e.dayOfMonth = twoDigits(date, 2);
        return e;
    }
    if (date[0] != '$') return std::nullopt;
    const std::string_view keyword = date.substr(1);
    if (keyword == "ON_") {
        e.day = ScheduleEntry::Day::On;
    } else if (keyword == "OFF") {
        e.day = ScheduleEntry::Day::Off;
    } else {
        auto it = std::find(kWeekdays.begin(), kWeekdays.end(), keyword);
        if (it == kWeekdays.end()) return std::nullopt;
        e.day = ScheduleEntry::Day::Weekday;
        e.weekday = static_cast<int>(it - kWeekdays.begin());
    }
    return e;
}

bool entryOccursOn(const ScheduleEntry& e, std::int64_t day) {
    switch (e.day) {
        case ScheduleEntry::Day::On:
        case ScheduleEntry::Day::Off: return true;
        case ScheduleEntry::Day::Weekday: return weekdayOfDays(day) == e.weekday;
        case ScheduleEntry::Day::Dated: {
            // The year plays no part, so a dated entry comes back each year, and one for 29
            // February only in leap years.
            const CivilDate c = civilFromDays(day);
            return c.month == e.month && c.day == e.dayOfMonth;
        }
    }
    return false;
}

bool dateCanOccur(const ScheduleEntry& e) {
    if (e.day != ScheduleEntry::Day::Dated) return true;
    // February has 29 here, because the entry names no year.
    static constexpr int kLongest[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return e.month >= 1 && e.month <= 12 && e.dayOfMonth >= 1 &&
           e.dayOfMonth <= kLongest[e.month - 1];
}

std::vector<std::string> sequenceMessageNames(std::span<const std::uint8_t> record) {
    return wire::sequenceRecordNames(record);
}

HeldSequence heldSequence(const StoredSequence& s) {
    const auto& e = s.entry;
    // The name starts at byte 5 of the entry, so this asks for a 0 just before it and a name
    // beginning with $ON_. Other keywords and dates are never immediate.
    const bool immediate = e[4] == '0' && e[5] == '$' && e[6] == 'O' && e[7] == 'N' && e[8] == '_';
    return HeldSequence{s.name, sequenceMessageNames(s.record), immediate};
}

Running runningAt(const SignSchedule& s, SignSeconds t) {
    const Rules r = rulesOf(s);
    Running now = ruleAt(r, t);
    // Past the horizon every entry has come round again: what has not changed by then never will.
    for (auto next = boundaryAfter(r, t); next && *next - t <= kHorizonDays * 86400;
         next = boundaryAfter(r, *next)) {
        // Compared before nextChange is filled in, as ruleAt() leaves that field unset. With
        // $ON_0800 as the only entry each day's boundary gives the same result, and nextChange
        // stays empty.
        if (!(ruleAt(r, *next) == now)) {
            now.nextChange = next;
            break;
        }
    }
    return now;
}

std::optional<SignSeconds> nextEntryAfter(const SignSchedule& s, SignSeconds t) {
    return entryAfter(rulesOf(s), t);
}

Playlist playlist(const HeldSequence& h, const std::function<bool(const std::string&)>& holds) {
    // Repeats are kept in play but listed once in missing: A,B,A,B without B on the sign plays A,
    // A and misses B.
    Playlist p;
    for (const std::string& name : h.messages) {
        if (holds(name))
            p.play.push_back(name);
        else if (std::find(p.missing.begin(), p.missing.end(), name) == p.missing.end())
            p.missing.push_back(name);
    }
    return p;
}

char statusLitLetter(const Running& r, const Playlist& p) {
    // An On sequence whose messages are all missing counts as not lit.
    return r.state == SignState::On && !p.play.empty() ? 'W' : '-';
}

char statusScheduleLetter(const Running& r) {
    return r.immediate ? 'I' : 'S';
}

std::vector<ScheduleInterval> scheduleBetween(const SignSchedule& s, SignSeconds from,
                                              SignSeconds to) {
    std::vector<ScheduleInterval> out;
    // An empty or reversed span has no intervals. Otherwise they cover it without gaps, each from
    // its start up to but not including its end. From 07:00 to 20:00 with $ON_0800 and $OFF1800
    // there are three: dark, lit from 08:00, dark from 18:00.
    if (to <= from) return out;
    const Rules r = rulesOf(s);
    Running current = ruleAt(r, from);
    SignSeconds start = from;
    auto close = [&](SignSeconds end) {
        out.push_back({start, end, current.state, current.sequence, current.immediate});
    };
    for (SignSeconds probe = from;;) {
        const auto next = boundaryAfter(r, probe);
        if (!next || *next >= to) break;
        Running then = ruleAt(r, *next);
        if (!(then == current)) {
            close(*next);
            start = *next;
            current = then;
        }
        // The probe moves on even when nothing changed; otherwise the same boundary would be found
        // again without end.
        probe = *next;
    }
    // The last interval is still open here and is cut off at the end of the span.
    close(to);
    return out;
}

}  // namespace gm::sign
