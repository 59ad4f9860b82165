#pragma once
// A sign's own rules, the one place they live: the virtual signs answer by them, the viewer of a
// virtual sign shows by them and the timeline works them out over a range, so all three agree.
// Pure functions of what they are given: no files, no clock of their own.
//
// The clock. A sign's clock is kept as an offset from the program's clock (the station's naive
// local seconds, so the virtual clock and --start move it too). Until the first CL it runs with
// the program's clock; a CL sets it to the minute it names, as it arrives, off by the sign's
// clock error ([virtual_line] clock_error_seconds, or the sign's own in
// [virtual_line.clock_errors]).
//
// What runs at T (the sign's clock). Of the sequences the sign holds for its own number, those
// that apply to T's day: a dated one (MMDD) on that date, a weekday one on that weekday, $ON_ and
// $OFF every day. The one with the latest time not after T wins; at equal times a dated one beats
// a weekday one, which beats $OFF, which beats $ON_. When nothing applies yet today, the last one
// of the day before goes on (and so on back). A winning $OFF makes the sign dark; so does having
// no sequence at all.
//
// Immediate. A sequence that arrived in the immediate form ("0$ON_" in its entry) runs from its
// arrival whatever the schedule, until the schedule reaches its next entry after the arrival;
// then the schedule rules again. A CL ends it at once: it starts the sign's sequence checker
// afresh, as an update does after loading its sequences (whose $ON_ entries have the same bytes).
// The AI reply says "immediate" (position 15 not "S") meanwhile, and position 9 is "W" while the
// sign shows messages.
//
// Playing. The messages of the running sequence play in the order it names them, over and over;
// names the sign does not hold are skipped.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sign/load_frame.h"

namespace gm::sign {

// Seconds of a sign's clock: naive local time since 1970-01-01 00:00.
using SignSeconds = std::int64_t;

// --- The clock ----------------------------------------------------------------------------------

struct SignClock {
    std::int64_t offsetSeconds = 0;  // the sign's clock minus the program's
    bool set = false;                // a CL has been taken
    SignSeconds at(std::int64_t programSeconds) const { return programSeconds + offsetSeconds; }
};

// The clock after a CL naming `named` (a minute's start, as clockSeconds gives it) arrives at
// program time `programSeconds`, set `errorSeconds` off.
SignClock clockSetBy(SignSeconds named, std::int64_t programSeconds, std::int64_t errorSeconds);

// The clock error of sign `signNumber` (1-20; 0 when the sign does not know its number): its own
// entry in `perSign` when there is one, else `everySign`.
std::int64_t clockErrorOf(int signNumber, std::int64_t everySign,
                          const std::map<int, std::int64_t>& perSign);

// --- Sequence names as schedules ----------------------------------------------------------------

// "12250830.S03" (25 December, 08:30, sign 3), "$ON_0700.S01", "$OFF2200.S01", "$SUN2359.S20".
struct ScheduleEntry {
    enum class Day { Dated, Weekday, Off, On };
    Day day = Day::On;
    int month = 0, dayOfMonth = 0;  // Dated: as written, 00-99 (checked by dateCanOccur)
    int weekday = 0;                // Weekday: 0 Sunday ... 6 Saturday
    int minuteOfDay = 0;            // 0-1439
    int sign = 0;                   // as written, 00-99
};

// The schedule a sequence's file name holds; none for a name that is not of the forms above
// (a keyword other than ON_, OFF and the weekdays, an hour over 23, a minute over 59).
std::optional<ScheduleEntry> readScheduleName(std::string_view fileName);

// False for a dated entry no year has (02/30, 04/31, 13/01); 02/29 occurs in leap years.
bool dateCanOccur(const ScheduleEntry&);

// True when the entry applies to `day` (days since 1970-01-01, calendar.h).
bool entryOccursOn(const ScheduleEntry&, std::int64_t day);

// --- What a sign holds --------------------------------------------------------------------------

struct HeldSequence {
    std::string name;                   // the file name, its schedule
    std::vector<std::string> messages;  // in the order the record names them
    bool immediate = false;             // arrived in the immediate form (or an $ON_ one's own)
};

// The names of a sequence record ("WELCOME,OPEN" and its NUL; empty names left out).
std::vector<std::string> sequenceMessageNames(std::span<const std::uint8_t> record);

// The sequence as it was loaded: its messages, and whether its entry is of the immediate form
// (byte 4 "0", the date part "$ON_").
HeldSequence heldSequence(const StoredSequence&);

struct SignSchedule {
    std::vector<HeldSequence> sequences;
    // The sign's own number: sequences for other numbers are left out. 0: the sign does not know
    // its number, and every sequence it holds counts.
    int signNumber = 0;
    // When the immediate sequence arrived, by the sign's clock (none: no immediate one, or a CL
    // came after it).
    std::optional<SignSeconds> immediateSince;
};

// --- What runs ----------------------------------------------------------------------------------

enum class SignState {
    On,    // a sequence runs: the sign is lit
    Off,   // an $OFF sequence won: dark
    None,  // nothing applies (no sequence yet): dark
};

struct Running {
    SignState state = SignState::None;
    // The sequence that runs (On) or made the sign dark (Off); null for None. Points into the
    // schedule given.
    const HeldSequence* sequence = nullptr;
    bool immediate = false;  // runs by the immediate rule, not from the schedule
    // The first moment after T at which what runs changes (another sequence, lit or dark, or the
    // end of the immediate rule); none when nothing ever changes.
    std::optional<SignSeconds> nextChange;

    bool operator==(const Running& o) const {
        return state == o.state && sequence == o.sequence && immediate == o.immediate;
    }
};

Running runningAt(const SignSchedule&, SignSeconds t);

// The first schedule entry strictly after `t` (of any sequence that counts), none without one.
std::optional<SignSeconds> nextEntryAfter(const SignSchedule&, SignSeconds t);

// What a sequence plays: the names the sign holds, in order (a name named twice plays twice), and
// the names it does not hold, each once, in order.
struct Playlist {
    std::vector<std::string> play;
    std::vector<std::string> missing;
};
Playlist playlist(const HeldSequence&, const std::function<bool(const std::string&)>& holds);

// The AI reply's positions 9 and 15 for what runs: "W" when the sign shows messages (lit and
// something to play), "S" unless the immediate rule is in force.
char statusLitLetter(const Running&, const Playlist&);
char statusScheduleLetter(const Running&);

// --- Over a range -------------------------------------------------------------------------------

struct ScheduleInterval {
    SignSeconds start = 0, end = 0;  // [start, end)
    SignState state = SignState::None;
    const HeldSequence* sequence = nullptr;
    bool immediate = false;
};

// What runs from `from` to `to`, as consecutive intervals (one per change; a sequence that starts
// again at its own next entry stays one interval). Empty when `to` is not after `from`.
std::vector<ScheduleInterval> scheduleBetween(const SignSchedule&, SignSeconds from,
                                              SignSeconds to);

}  // namespace gm::sign
