/*
 * Works out what one sign runs over a span of station time and which parts of its schedule deserve
 * a warning. signTimeline moves the range onto the sign's clock, lets the sign's schedule rules
 * cut it into intervals and moves these back. signWarnings needs that result for its darkness
 * check, so signTimeline has to run first with the same source and range. The source is read
 * without being changed.
 */
#include "timeline.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "sign/calendar.h"

namespace gm::app {

namespace {

using sign::ScheduleEntry;
using sign::SignState;

const char* const kWeekdayNames[7] = {"Sundays",   "Mondays", "Tuesdays", "Wednesdays",
                                      "Thursdays", "Fridays", "Saturdays"};

// The remainder by 24 wraps the hour: 1439 gives 23:59 and 1440 gives 00:00.
std::string hhmm(int minuteOfDay) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d:%02d", minuteOfDay / 60 % 24, minuteOfDay % 60);
    return b;
}

std::string dayText(std::int64_t day) {
    const sign::CivilDate c = sign::civilFromDays(day);
    char b[16];
    std::snprintf(b, sizeof b, "%04d-%02d-%02d", c.year, c.month, c.day);
    return b;
}

std::string listText(const std::vector<int>& numbers) {
    std::string s;
    for (int n : numbers) s += (s.empty() ? "" : ", ") + std::to_string(n);
    return s;
}

// Sequences of the sign that start at the same minute of a day in the range; which one wins
// follows from the rules, so the warning says it.
void sameMinuteWarnings(const SignTimelineSource& src, std::int64_t from, std::int64_t to,
                        std::vector<std::string>& out) {
    struct Entry {
        const sign::HeldSequence* sequence;
        ScheduleEntry entry;
    };
    std::vector<Entry> entries;
    // Names with no schedule or an impossible date are left out; signWarnings reports those
    // itself. A schedule numbered 0 takes entries whatever sign they name.
    for (const sign::HeldSequence& h : src.schedule.sequences) {
        auto e = sign::readScheduleName(h.name);
        if (e && sign::dateCanOccur(*e) &&
            (src.schedule.signNumber == 0 || e->sign == src.schedule.signNumber))
            entries.push_back({&h, *e});
    }
    struct Clash {
        std::int64_t firstDay = 0;
        int days = 0;
        int minute = 0;
    };
    // Keyed by the two names in sorted order, so a pair that clashes on many days yields one
    // warning with a day count.
    std::map<std::pair<std::string, std::string>, Clash> clashes;
    const std::int64_t off = src.clockOffsetSeconds;
    // Days are counted on the sign's clock. The range excludes `to`, hence the minus 1: a range
    // ending at midnight does not take in the day that begins there.
    for (std::int64_t day = sign::dayOfSeconds(from + off); day <= sign::dayOfSeconds(to - 1 + off);
         ++day) {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            for (std::size_t j = i + 1; j < entries.size(); ++j) {
                const Entry &a = entries[i], &b = entries[j];
                if (a.entry.minuteOfDay != b.entry.minuteOfDay ||
                    !sign::entryOccursOn(a.entry, day) || !sign::entryOccursOn(b.entry, day))
                    continue;
                auto names = std::minmax(a.sequence->name, b.sequence->name);
                Clash& c = clashes[{names.first, names.second}];
                // The old count is tested, so the first shared day is kept while later ones just
                // add to the count.
                if (c.days++ == 0) c.firstDay = day;
                c.minute = a.entry.minuteOfDay;
            }
        }
    }
    for (const auto& [names, c] : clashes) {
        // A schedule of just these two is put to the sign's own rules at the shared minute, so the
        // winner named is the one those rules choose. For day 2 at 07:00 that is 2 * 86400 + 420 *
        // 60 = 198000 s on the sign's clock.
        sign::SignSchedule both;
        both.signNumber = src.schedule.signNumber;
        for (const sign::HeldSequence& h : src.schedule.sequences)
            if (h.name == names.first || h.name == names.second) both.sequences.push_back(h);
        const sign::Running r = sign::runningAt(both, c.firstDay * 86400 + c.minute * 60);
        std::string when =
            c.days == 1 ? "on " + dayText(c.firstDay)
                        : "on " + std::to_string(c.days) + " days from " + dayText(c.firstDay);
        out.push_back("sign " + std::to_string(src.sign) + ": sequences " + names.first + " and " +
                      names.second + " both start at " + hhmm(c.minute) + " " + when + "; " +
                      (r.sequence ? r.sequence->name : names.first) + " wins");
    }
}

}  // namespace

std::string timelineTime(std::int64_t seconds) {
    const std::int64_t s = sign::secondOfDay(seconds);
    std::string text = dayText(sign::dayOfSeconds(seconds)) + " " + hhmm(static_cast<int>(s / 60));
    if (s % 60 != 0) {
        char b[8];
        std::snprintf(b, sizeof b, ":%02d", static_cast<int>(s % 60));
        text += b;
    }
    return text;
}

SignTimeline signTimeline(const SignTimelineSource& src, std::int64_t from, std::int64_t to) {
    SignTimeline t;
    t.sign = src.sign;
    t.clockOffsetSeconds = src.clockOffsetSeconds;
    const std::int64_t off = src.clockOffsetSeconds;
    // Sign time is station time plus the offset. With an offset of 90, a range from 1000 is looked
    // up from 1090, and an interval starting at 1090 is stored as 1000.
    for (const sign::ScheduleInterval& i :
         sign::scheduleBetween(src.schedule, from + off, to + off)) {
        TimelineInterval out;
        out.start = i.start - off;
        out.end = i.end - off;
        out.state = i.state;
        out.immediate = i.immediate;
        if (i.sequence) {
            out.sequence = i.sequence->name;
            const sign::Playlist p = sign::playlist(*i.sequence, src.holdsMessage);
            // Missing names are kept for an off sequence too, while messages stay empty unless the
            // sign is on.
            out.missing = p.missing;
            if (i.state == SignState::On) out.messages = p.play;
        }
        t.intervals.push_back(std::move(out));
    }
    return t;
}

std::vector<std::string> signWarnings(const SignTimelineSource& src, const SignTimeline& timeline,
                                      std::int64_t from, std::int64_t to) {
    std::vector<std::string> out;
    const std::string signText = "sign " + std::to_string(src.sign);
    std::set<std::string> toldMessages;
    for (const sign::HeldSequence& h : src.schedule.sequences) {
        auto e = sign::readScheduleName(h.name);
        if (!e) {
            out.push_back(signText + ": sequence " + h.name + " holds no schedule in its name");
            continue;
        }
        // An impossible date does not skip the rest: the sequence's messages are still checked
        // after this warning.
        if (!sign::dateCanOccur(*e)) {
            char date[8];
            std::snprintf(date, sizeof date, "%02d/%02d", e->month, e->dayOfMonth);
            out.push_back(signText + ": sequence " + h.name + " can never apply: " + date +
                          " is no date");
        }
        for (const std::string& name : h.messages) {
            if (!src.holdsMessage(name)) {
                out.push_back(signText + ": sequence " + h.name + " names message " + name +
                              ", which " + src.holder + " does not hold");
                continue;
            }
            auto lacking = src.missingGraphics.find(name);
            // Because || stops early, a name is marked as told only once graphics are found
            // lacking. The warning then comes once per message, under the first sequence that
            // names it, while a message not held at all is reported for each mention.
            if (lacking == src.missingGraphics.end() || !toldMessages.insert(name).second) continue;
            const std::vector<int>& g = lacking->second;
            out.push_back(signText + ": message " + name + " (in " + h.name + ") needs user " +
                          (g.size() == 1 ? "graphic " : "graphics ") + listText(g) + ", which " +
                          src.holder + " does not hold");
        }
    }
    sameMinuteWarnings(src, from, to, out);
    // On with nothing to play counts as dark, so a sequence whose playlist comes out empty does
    // not hide the warning.
    const bool everLit = std::any_of(
        timeline.intervals.begin(), timeline.intervals.end(),
        [](const TimelineInterval& i) { return i.state == SignState::On && !i.messages.empty(); });
    if (!everLit)
        out.push_back(signText + " is dark from " + timelineTime(from) + " to " + timelineTime(to));
    return out;
}

}  // namespace gm::app
