#pragma once
// --timeline: what each listed sign runs over a range of the station's clock, by the signs' own
// rules (sign/schedule.h), and what looks wrong in it. The sources (the station's tables, or the
// virtual signs' memory) are gathered elsewhere; this works on what they give.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "sign/schedule.h"

namespace gm::app {

struct TimelineInterval {
    std::int64_t start = 0, end = 0;  // station seconds, [start, end)
    sign::SignState state = sign::SignState::None;
    std::string sequence;  // its file name; "" when nothing applies
    bool immediate = false;
    std::vector<std::string> messages;  // what plays, in order (nothing unless lit)
    std::vector<std::string> missing;   // names the sequence gives that are skipped
};

struct SignTimeline {
    int sign = 0;
    std::int64_t clockOffsetSeconds = 0;  // the sign's clock minus the station's
    std::vector<TimelineInterval> intervals;
};

struct Timeline {
    std::int64_t from = 0, to = 0;  // station seconds
    std::string source;             // "station" or "signs"
    std::vector<SignTimeline> signs;
    std::vector<std::string> warnings;
};

// One sign as a source gives it.
struct SignTimelineSource {
    int sign = 0;
    sign::SignSchedule schedule;
    std::function<bool(const std::string&)> holdsMessage;
    // The user graphics a held message needs that its holder lacks, by message name.
    std::map<std::string, std::vector<int>> missingGraphics;
    std::int64_t clockOffsetSeconds = 0;
    std::string holder;  // who holds the messages, for warnings: "the station", "sign 3"
};

// What the sign runs from `from` to `to` (station seconds), its clock `clockOffsetSeconds` off.
SignTimeline signTimeline(const SignTimelineSource&, std::int64_t from, std::int64_t to);

// What looks wrong for one sign over the range: a message a sequence names that its holder lacks
// (and a graphic such a message needs), two sequences that start at the same minute of a day, a
// sequence that can never apply or holds no schedule, the sign dark for the whole range.
std::vector<std::string> signWarnings(const SignTimelineSource&, const SignTimeline&,
                                      std::int64_t from, std::int64_t to);

// "2026-12-21 07:00" (":SS" added when not on a minute's start).
std::string timelineTime(std::int64_t seconds);

}  // namespace gm::app
