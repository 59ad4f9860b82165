// The signs' own rules: the clock, which sequence runs at a moment, the immediate rule, the
// messages that play, and the intervals of a range.

#include <gtest/gtest.h>

#include <cstdio>

#include "sign/calendar.h"
#include "sign/schedule.h"

namespace gm::sign {
namespace {

// "2026-12-21 07:00" (a Monday) as the sign's seconds.
SignSeconds at(const char* text) {
    // Fields that the text leaves out stay at 0, so "2026-12-21 09:00" stops after the minutes and
    // gives second 0, while "2026-12-21 21:59:59" fills all six.
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    std::sscanf(text, "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s);
    // Days are whole blocks of 86400 seconds with no time zone in the sum: 09:00:40 lies 9 * 3600
    // + 0 * 60 + 40 = 32440 seconds after its midnight.
    return daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

// Seconds are dropped from the text, so a comparison through this function is exact to the minute:
// 23:00:20 prints as 23:00. An unset time becomes "never", which lets the case tables hold that
// outcome as plain text.
std::string shown(std::optional<SignSeconds> t) {
    if (!t) return "never";
    const CivilDate c = civilFromDays(dayOfSeconds(*t));
    const std::int64_t s = secondOfDay(*t);
    char out[32];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d", c.year, c.month, c.day,
                  static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60));
    return out;
}

const char* stateName(SignState s) {
    return s == SignState::On ? "on" : s == SignState::Off ? "off" : "none";
}

// Builds a schedule from names alone. A trailing "!" is a notation of these tests that marks the
// immediate form and is removed before the name is stored. The arrival time stays unset here, so a
// test of the immediate rule must also fill in immediateSince.
SignSchedule holding(std::initializer_list<const char*> names, int signNumber = 1) {
    SignSchedule s;
    s.signNumber = signNumber;
    for (const char* n : names) {
        std::string name = n;
        // The one message "A" is filler: runningAt and scheduleBetween are tested here on names
        // and times, and what a sequence shows is tested through playlist.
        HeldSequence h{name, {"A"}, false};
        if (name.back() == '!') {  // the immediate form
            h.name.pop_back();
            h.immediate = true;
        }
        s.sequences.push_back(h);
    }
    return s;
}

// The rows rest on one idea: the latest entry at or before the moment runs, carried over from
// earlier days if need be. At 02:00 on the 22nd with ON 07:00 and OFF 22:00, that is the OFF of
// the 21st, and the next change is 07:00.
TEST(SignSchedule, WhatRunsAtAMoment) {
    const struct {
        const char* what;
        SignSchedule schedule;
        const char* immediateSince;  // "" for none
        const char* t;
        const char* state;
        const char* sequence;  // "" for none
        bool immediate;
        // The next moment at which the outcome differs, not merely the next entry. On 22 December
        // the 09:00 ON sequence starts again on the 23rd without a change, so the row expects the
        // 28th, a Monday, when the weekday sequence takes over.
        const char* nextChange;
    } cases[] = {
        {"no sequence: dark", holding({}), "", "2026-12-21 12:00", "none", "", false, "never"},
        {"a dated sequence alone comes round every year: always on", holding({"12210900.S01"}), "",
         "2026-12-21 08:59", "on", "12210900.S01", false, "never"},
        {"ON alone runs all day, every day", holding({"$ON_0700.S01"}), "", "2026-12-21 06:59",
         "on", "$ON_0700.S01", false, "never"},
        {"OFF after ON: dark at night", holding({"$ON_0700.S01", "$OFF2200.S01"}), "",
         "2026-12-21 23:30", "off", "$OFF2200.S01", false, "2026-12-22 07:00"},
        {"overnight carry: yesterday's OFF before today's ON",
         holding({"$ON_0700.S01", "$OFF2200.S01"}), "", "2026-12-22 02:00", "off", "$OFF2200.S01",
         false, "2026-12-22 07:00"},
        {"ON from its minute on", holding({"$ON_0700.S01", "$OFF2200.S01"}), "", "2026-12-21 07:00",
         "on", "$ON_0700.S01", false, "2026-12-21 22:00"},
        {"the minute before an entry", holding({"$ON_0700.S01", "$OFF2200.S01"}), "",
         "2026-12-21 21:59:59", "on", "$ON_0700.S01", false, "2026-12-21 22:00"},
        {"dated beats weekday beats ON at the same minute",
         holding({"$ON_0900.S01", "$MON0900.S01", "12210900.S01"}), "", "2026-12-21 09:00", "on",
         "12210900.S01", false, "2026-12-22 09:00"},
        {"weekday beats ON on its day", holding({"$ON_0900.S01", "$MON0900.S01", "12210900.S01"}),
         "", "2026-12-28 09:00", "on", "$MON0900.S01", false, "2026-12-29 09:00"},
        {"ON on the other days", holding({"$ON_0900.S01", "$MON0900.S01", "12210900.S01"}), "",
         "2026-12-22 09:00", "on", "$ON_0900.S01", false, "2026-12-28 09:00"},
        {"OFF beats ON at the same minute", holding({"$ON_2200.S01", "$OFF2200.S01"}), "",
         "2026-12-21 22:00", "off", "$OFF2200.S01", false, "never"},
        {"a later time beats a dated one", holding({"12210900.S01", "$ON_0930.S01"}), "",
         "2026-12-21 09:45", "on", "$ON_0930.S01", false, "2027-12-21 09:00"},
        {"a weekday sequence carries over the days between",
         holding({"$MON0900.S01", "$FRI1700.S01"}), "", "2026-12-23 12:00", "on", "$MON0900.S01",
         false, "2026-12-25 17:00"},
        {"another sign's sequence does not count", holding({"$ON_0700.S02"}), "",
         "2026-12-21 12:00", "none", "", false, "never"},
        {"a sign that does not know its number runs all it holds", holding({"$ON_0700.S02"}, 0), "",
         "2026-12-21 12:00", "on", "$ON_0700.S02", false, "never"},
        {"a date that never occurs is left out", holding({"02300800.S01"}), "", "2026-12-21 12:00",
         "none", "", false, "never"},
        {"29 February in a leap year", holding({"02290800.S01", "$ON_0700.S01"}), "",
         "2028-02-29 08:00", "on", "02290800.S01", false, "2028-03-01 07:00"},
        {"29 February carries past its day", holding({"02290800.S01", "$OFF2300.S01"}), "",
         "2028-02-29 12:00", "on", "02290800.S01", false, "2028-02-29 23:00"},
        {"immediate: runs at once, whatever the schedule",
         holding({"$ON_0700.S01", "$OFF2200.S01", "$ON_1200.S01!"}), "2026-12-21 23:00:20",
         "2026-12-21 23:30", "on", "$ON_1200.S01", true, "2026-12-22 07:00"},
        {"immediate ends at the schedule's next entry",
         holding({"$ON_0700.S01", "$OFF2200.S01", "$ON_1200.S01!"}), "2026-12-21 23:00:20",
         "2026-12-22 07:00", "on", "$ON_0700.S01", false, "2026-12-22 12:00"},
        {"immediate alone: itself from the schedule at its own time", holding({"$ON_0830.S03!"}, 3),
         "2026-12-21 10:00", "2026-12-22 08:29", "on", "$ON_0830.S03", true, "2026-12-22 08:30"},
        {"immediate alone, then from the schedule", holding({"$ON_0830.S03!"}, 3),
         "2026-12-21 10:00", "2026-12-22 08:30", "on", "$ON_0830.S03", false, "never"},
        {"before the immediate one arrived: the schedule",
         holding({"$OFF0600.S01", "$ON_1200.S01!"}), "2026-12-21 10:00", "2026-12-21 09:00", "off",
         "$OFF0600.S01", false, "2026-12-21 10:00"},
        {"a name that is not a schedule is left out", holding({"$XYZ0700.S01", "$ON_2460.S01"}), "",
         "2026-12-21 12:00", "none", "", false, "never"},
    };
    for (const auto& c : cases) {
        SignSchedule s = c.schedule;
        // An empty string leaves the arrival unset, which differs from any real time. In the row
        // that arrives at 23:00:20, the immediate sequence runs until the schedule's next entry at
        // 07:00 and then gives way.
        if (*c.immediateSince) s.immediateSince = at(c.immediateSince);
        const Running r = runningAt(s, at(c.t));
        EXPECT_STREQ(stateName(r.state), c.state) << c.what;
        // The sequence may be absent when the state is "none", so it is tested before its name is
        // read. The schedule s is declared before r and therefore outlives it.
        EXPECT_EQ(r.sequence ? r.sequence->name : "", c.sequence) << c.what;
        // Checked apart from the name because the same sequence can run both ways: $ON_0830.S03 is
        // immediate at 08:29 and from the schedule at 08:30, and that switch alone counts as a
        // next change.
        EXPECT_EQ(r.immediate, c.immediate) << c.what;
        EXPECT_EQ(shown(r.nextChange), c.nextChange) << c.what;
    }
}

// Reading a name and asking whether its date exists are two steps. 02300000 and 13010000 are read
// as dated names although no such day comes, while an hour of 24 or a minute of 60 makes the name
// unreadable.
TEST(SignSchedule, ScheduleNames) {
    const struct {
        const char* name;
        bool read;
        ScheduleEntry::Day day;
        int minute, sign;
        bool canOccur;
    } cases[] = {
        {"12250830.S03", true, ScheduleEntry::Day::Dated, 8 * 60 + 30, 3, true},
        {"$ON_0700.S01", true, ScheduleEntry::Day::On, 7 * 60, 1, true},
        {"$OFF2200.S01", true, ScheduleEntry::Day::Off, 22 * 60, 1, true},
        {"$SUN2359.S20", true, ScheduleEntry::Day::Weekday, 23 * 60 + 59, 20, true},
        {"02290000.S01", true, ScheduleEntry::Day::Dated, 0, 1, true},
        {"02300000.S01", true, ScheduleEntry::Day::Dated, 0, 1, false},
        {"13010000.S01", true, ScheduleEntry::Day::Dated, 0, 1, false},
        {"$ON_2400.S01", false, {}, 0, 0, false},
        {"$ON_0760.S01", false, {}, 0, 0, false},
        {"$MOX0700.S01", false, {}, 0, 0, false},
        {"$ON_0700.M01", false, {}, 0, 0, false},
        {"$ON_0700S01", false, {}, 0, 0, false},
    };
    for (const auto& c : cases) {
        const auto e = readScheduleName(c.name);
        // This must stop the test on a mismatch, since the lines below look into the entry. For a
        // name that should be refused, the remaining columns are fillers and the loop moves on.
        ASSERT_EQ(e.has_value(), c.read) << c.name;
        if (!e) continue;
        EXPECT_EQ(e->day, c.day) << c.name;
        EXPECT_EQ(e->minuteOfDay, c.minute) << c.name;
        EXPECT_EQ(e->sign, c.sign) << c.name;
        EXPECT_EQ(dateCanOccur(*e), c.canOccur) << c.name;
    }
    // Weekdays count from Sunday as 0 to Saturday as 6. The two ends are checked, which would
    // expose a week counted from Monday.
    EXPECT_EQ(readScheduleName("$SAT0000.S01")->weekday, 6);
    EXPECT_EQ(readScheduleName("$SUN0000.S01")->weekday, 0);
}

// Order and repeats survive in the list to play, because a sequence may show a message twice. The
// missing names are gathered without repeats: GONE stands twice in the sequence and once in the
// result.
TEST(SignSchedule, MissingMessagesAreSkipped) {
    const HeldSequence h{"$ON_0700.S01", {"WELCOME", "GONE", "OPEN", "GONE", "WELCOME"}, false};
    const Playlist p = playlist(h, [](const std::string& n) { return n != "GONE"; });
    EXPECT_EQ(p.play, (std::vector<std::string>{"WELCOME", "OPEN", "WELCOME"}));
    EXPECT_EQ(p.missing, (std::vector<std::string>{"GONE"}));
    const Playlist none = playlist(h, [](const std::string&) { return false; });
    EXPECT_TRUE(none.play.empty());
    // Five names with nothing held give three missing ones, WELCOME, GONE and OPEN, as both
    // repeats fall away.
    EXPECT_EQ(none.missing.size(), 3u);
}

TEST(SignSchedule, StatusLetters) {
    SignSchedule s = holding({"$ON_0700.S01", "$OFF2200.S01", "$ON_1200.S01!"});
    s.immediateSince = at("2026-12-21 23:00");
    // The first list of a Playlist holds what can play and the second what is missing, so
    // "nothing" stands for a sequence whose sole message is absent.
    const Playlist something{{"A"}, {}}, nothing{{}, {"A"}};
    const Running immediate = runningAt(s, at("2026-12-21 23:30"));
    EXPECT_EQ(statusLitLetter(immediate, something), 'W');
    EXPECT_EQ(statusScheduleLetter(immediate), 'I');
    // 08:00 is past the 07:00 entry that ended the immediate run, so $ON_0700.S01 is in force and
    // the letter falls back to 'S' although immediateSince is still set.
    const Running scheduled = runningAt(s, at("2026-12-22 08:00"));
    EXPECT_EQ(statusScheduleLetter(scheduled), 'S');
    // Lit by a sequence whose messages the sign does not hold: nothing shows.
    EXPECT_EQ(statusLitLetter(scheduled, nothing), '-');
    s.immediateSince.reset();
    // At 23:00 the 22:00 OFF sequence rules. The lit letter is '-' even with a playable list,
    // because the state is looked at as well as the messages.
    const Running dark = runningAt(s, at("2026-12-22 23:00"));
    EXPECT_EQ(statusLitLetter(dark, something), '-');
    EXPECT_EQ(statusScheduleLetter(dark), 'S');
}

TEST(SignSchedule, ClockIsAnOffsetSetOffByItsError) {
    const SignSeconds named = at("2026-12-21 09:00");
    const std::int64_t program = at("2026-12-21 09:00:40");
    // The offset is taken against the program's time at the moment of setting: 09:00:00 minus
    // 09:00:40 gives -40 seconds, and an hour later the sign reads 10:00:00.
    const SignClock exact = clockSetBy(named, program, 0);
    EXPECT_TRUE(exact.set);
    EXPECT_EQ(exact.at(program), named);  // a CL sets the minute's start
    EXPECT_EQ(exact.at(program + 3600), named + 3600);
    const SignClock off = clockSetBy(named, program, 90);
    // The error is added on top of the named time, so the sign shows 09:01:30 when told 09:00.
    EXPECT_EQ(off.at(program) - named, 90);
    EXPECT_FALSE(SignClock{}.set);
    EXPECT_EQ(SignClock{}.at(program), program);  // never set: the program's clock

    const std::map<int, std::int64_t> perSign{{3, -45}};
    // A sign's own error replaces the general one and is not added to it: sign 3 gets -45, not 45.
    // Signs without an entry, number 0 among them, fall back to the general 90.
    EXPECT_EQ(clockErrorOf(3, 90, perSign), -45);
    EXPECT_EQ(clockErrorOf(4, 90, perSign), 90);
    EXPECT_EQ(clockErrorOf(0, 90, perSign), 90);
}

TEST(SignSchedule, IntervalsOfARange) {
    const SignSchedule s = holding({"$ON_0700.S01", "$OFF2200.S01"});
    // The intervals join without gaps and are cut to the range. The first is dark from midnight
    // because the OFF sequence of the evening before still carries over, though its own start lies
    // outside the range.
    const auto v = scheduleBetween(s, at("2026-12-21 00:00"), at("2026-12-23 00:00"));
    const char* expected[][3] = {
        {"2026-12-21 00:00", "2026-12-21 07:00", "off"},
        {"2026-12-21 07:00", "2026-12-21 22:00", "on"},
        {"2026-12-21 22:00", "2026-12-22 07:00", "off"},
        {"2026-12-22 07:00", "2026-12-22 22:00", "on"},
        {"2026-12-22 22:00", "2026-12-23 00:00", "off"},
    };
    // The sizes must agree before the loop, which uses the index of v to read the expected rows.
    ASSERT_EQ(v.size(), std::size(expected));
    for (std::size_t i = 0; i < v.size(); ++i) {
        EXPECT_EQ(shown(v[i].start), expected[i][0]) << i;
        EXPECT_EQ(shown(v[i].end), expected[i][1]) << i;
        EXPECT_STREQ(stateName(v[i].state), expected[i][2]) << i;
    }
    // A sequence starting again at its own next entry stays one interval.
    const auto one =
        scheduleBetween(holding({"$ON_0700.S01"}), at("2026-12-21 00:00"), at("2026-12-28 00:00"));
    // Seven entries at 07:00 fall within this week, yet neither the state nor the sequence changes
    // at any of them.
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].state, SignState::On);
    // A range whose start equals its end holds no time, so it yields no interval, not one of zero
    // length.
    EXPECT_TRUE(scheduleBetween(s, at("2026-12-21 00:00"), at("2026-12-21 00:00")).empty());
    // The immediate rule in a range: from its arrival to the next entry.
    SignSchedule withImmediate = holding({"$ON_0700.S01", "$OFF2200.S01", "$ON_1200.S01!"});
    withImmediate.immediateSince = at("2026-12-21 23:00");
    const auto w = scheduleBetween(withImmediate, at("2026-12-21 21:00"), at("2026-12-22 08:00"));
    // The four pieces are ON from 21:00, OFF from 22:00, the immediate sequence from 23:00 and ON
    // again from 07:00, cut at 08:00.
    ASSERT_EQ(w.size(), 4u);
    EXPECT_EQ(shown(w[1].start), "2026-12-21 22:00");
    EXPECT_EQ(shown(w[2].start), "2026-12-21 23:00");
    EXPECT_TRUE(w[2].immediate);
    EXPECT_EQ(shown(w[3].start), "2026-12-22 07:00");
    EXPECT_FALSE(w[3].immediate);
}

TEST(SignSchedule, ImmediateFormAndRecordNames) {
    StoredSequence s;
    s.name = "$ON_0830.S03";
    // The literal is split because a hex escape takes in all hex digits that follow: "\x040" would
    // be one character, not a 4 and then the "0" that marks the immediate form.
    const std::string entry =
        "\x01\x02\x03\x04"
        "0$ON_0830.S03";
    std::copy(entry.begin(), entry.end(), s.entry.begin());
    const std::string record = "WELCOME,SALE_1,,CLOCK";
    s.record.assign(record.begin(), record.end());
    // The stored record ends in a NUL. It must not become part of the last name, and the empty
    // name between the two commas before it is dropped.
    s.record.push_back(0);
    const HeldSequence h = heldSequence(s);
    EXPECT_TRUE(h.immediate);
    EXPECT_EQ(h.messages, (std::vector<std::string>{"WELCOME", "SALE_1", "CLOCK"}));
    // Byte 4 comes after the four time and date bytes. It alone decides the form here: the name
    // still begins with $ON_, but without the "0" the sequence is an ordinary one.
    s.entry[4] = ' ';
    EXPECT_FALSE(heldSequence(s).immediate);
}

}  // namespace
}  // namespace gm::sign
