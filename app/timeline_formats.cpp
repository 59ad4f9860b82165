/*
 * Renders a finished Timeline as plain text, JSON or an HTML page. The three writers read the same
 * struct and change nothing in it; they share timelineTime for times and timelineState for the
 * state words, and the text and HTML forms also share the wording helpers. JSON strings go through
 * jsonString and jsonList, and names and warnings in the page go through html. Positions in the
 * page are percentages of the range, so the Timeline must end after it begins.
 */
#include "timeline_formats.h"

#include <cstdio>
#include <iterator>
#include <map>
#include <sstream>

#include "json_text.h"
#include "sign/calendar.h"

namespace gm::app {

namespace {

// A source other than "signs" reads as the station.
std::string sourceText(const Timeline& t) {
    return t.source == "signs" ? "the virtual signs' memory" : "the station's sequences";
}

std::string joined(const std::vector<std::string>& items) {
    std::string s;
    for (const std::string& i : items) s += (s.empty() ? "" : ", ") + i;
    return s;
}

// Starts with a space because the text form appends it straight after the sign's number; equal
// clocks give nothing. An offset of -90 reads "its clock 90 s behind the station's".
std::string clockText(std::int64_t offset) {
    if (offset == 0) return {};
    const std::int64_t size = offset < 0 ? -offset : offset;
    return " (its clock " + std::to_string(size) + " s " + (offset < 0 ? "behind" : "ahead of") +
           " the station's)";
}

// Works character by character, so the & of an inserted entity is not escaped again. Double quotes
// are covered because the result also goes into title attributes; a single quote passes through
// unchanged.
std::string html(std::string_view s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

// Four decimals keep short intervals distinct: one minute of a 7-day range is 60 / 604800, which
// prints as 0.0099%.
std::string percent(double v) {
    char b[16];
    std::snprintf(b, sizeof b, "%.4f%%", v);
    return b;
}

std::string stateWords(const TimelineInterval& i) {
    std::string s = timelineState(i.state);
    if (i.immediate) s += " (immediate)";
    return s;
}

// The hover text of a bar: when, what and which messages.
std::string barTitle(const TimelineInterval& i) {
    std::string t = timelineTime(i.start) + " to " + timelineTime(i.end) + ": " + stateWords(i);
    if (!i.sequence.empty()) t += " " + i.sequence;
    if (!i.messages.empty()) t += "\n" + joined(i.messages);
    if (!i.missing.empty()) t += "\nskipped: " + joined(i.missing);
    return t;
}

// The classes on, immediate, off and none must match what timelineHtml writes. Bars are placed
// absolutely within td.track, which is why that cell is position:relative. The .on colour shows in
// the legend; lit bars override it with a shade of their own.
constexpr const char* kStyle = R"(body{font-family:sans-serif;margin:1.5em;color:#222}
h1{font-size:1.3em}p.range{color:#555}
table{border-collapse:collapse;width:100%;table-layout:fixed}
th.sign{width:6em;text-align:left;font-weight:normal;padding-right:.5em}
td.track{position:relative;height:2.4em;padding:0;border:1px solid #bbb;background:#fafafa}
div.days{position:relative;height:2.6em}
div.days span{position:absolute;top:0;font-size:.75em;color:#444;padding-left:2px}
div.line{position:absolute;top:0;bottom:0;border-left:1px dotted #999}
div.bar{position:absolute;top:.25em;bottom:.25em;overflow:hidden;white-space:nowrap;
font-size:.7em;line-height:2.6em;padding-left:2px;box-sizing:border-box;border-right:1px solid #fff}
.on{background:#f2b233}.immediate{background:#e5533b;color:#fff}.off{background:#4a4a4a;color:#eee}
.none{background:#d9d9d9;color:#555}
ul.legend{list-style:none;padding:0}ul.legend li{display:inline-block;margin-right:1.5em}
ul.legend span{display:inline-block;width:1.2em;height:.9em;margin-right:.3em;vertical-align:middle}
)";

}  // namespace

// These words are also the JSON values and CSS class names, so changing one changes the output
// format and loses a bar's colour. The last return serves a value outside the enumeration.
const char* timelineState(sign::SignState s) {
    switch (s) {
        case sign::SignState::On: return "on";
        case sign::SignState::Off: return "off";
        case sign::SignState::None: return "none";
    }
    return "none";
}

std::string timelineText(const Timeline& t) {
    std::ostringstream o;
    o << "Timeline from " << timelineTime(t.from) << " to " << timelineTime(t.to) << " ("
      << sourceText(t) << ")\n";
    for (const SignTimeline& s : t.signs) {
        o << "\nSign " << s.sign << clockText(s.clockOffsetSeconds) << "\n";
        for (const TimelineInterval& i : s.intervals) {
            std::string line = "  " + timelineTime(i.start) + " - " + timelineTime(i.end) + "  ";
            std::string state = stateWords(i);
            // The max keeps a longer state whole: "on" is padded to five characters, while "on
            // (immediate)" stays at 14 instead of being cut.
            state.resize(std::max<std::size_t>(state.size(), 5), ' ');  // the sequences in a column
            line += state;
            if (!i.sequence.empty()) line += "  " + i.sequence;
            if (!i.messages.empty()) line += "  " + joined(i.messages);
            if (!i.missing.empty()) line += "  (skipped: " + joined(i.missing) + ")";
            line.erase(line.find_last_not_of(' ') + 1);  // a state alone ends the line
            o << line << "\n";
        }
    }
    if (!t.warnings.empty()) {
        o << "\nWarnings\n";
        for (const std::string& w : t.warnings) o << "  " << w << "\n";
    }
    return o.str();
}

std::string timelineJson(const Timeline& t) {
    std::ostringstream o;
    o << "{\"from\": " << jsonString(timelineTime(t.from))
      << ", \"to\": " << jsonString(timelineTime(t.to)) << ", \"source\": " << jsonString(t.source)
      << ",\n \"signs\": [";
    // The comma goes before an item, except the first, so no trailing comma arises and an empty
    // list stays [].
    for (std::size_t k = 0; k < t.signs.size(); ++k) {
        const SignTimeline& s = t.signs[k];
        o << (k ? ",\n  " : "\n  ") << "{\"sign\": " << s.sign
          << ", \"clock_offset_seconds\": " << s.clockOffsetSeconds << ", \"intervals\": [";
        for (std::size_t n = 0; n < s.intervals.size(); ++n) {
            const TimelineInterval& i = s.intervals[n];
            o << (n ? ",\n    " : "\n    ") << "{\"start\": " << jsonString(timelineTime(i.start))
              << ", \"end\": " << jsonString(timelineTime(i.end))
              << ", \"state\": " << jsonString(timelineState(i.state)) << ", \"sequence\": "
              << (i.sequence.empty() ? std::string("null") : jsonString(i.sequence))
              << ", \"immediate\": " << (i.immediate ? "true" : "false")
              << ", \"messages\": " << jsonList(i.messages)
              << ", \"missing\": " << jsonList(i.missing) << "}";
        }
        o << (s.intervals.empty() ? "]}" : "\n  ]}");
    }
    o << (t.signs.empty() ? "],\n" : "\n ],\n") << " \"warnings\": [";
    for (std::size_t w = 0; w < t.warnings.size(); ++w)
        o << (w ? ",\n  " : "\n  ") << jsonString(t.warnings[w]);
    o << (t.warnings.empty() ? "]}\n" : "\n ]}\n");
    return o.str();
}

std::string timelineHtml(const Timeline& t) {
    const double span = static_cast<double>(t.to - t.from);
    // Maps a station second to a percentage of the width: in a range from 0 to 172800, second
    // 86400 gives 50. An empty range would divide by zero; TimelineRun::run turns those away
    // before it renders.
    auto at = [&](std::int64_t s) { return 100.0 * static_cast<double>(s - t.from) / span; };
    // The day lines and their labels: every midnight in the range, and its start.
    std::ostringstream days, lines;
    const std::int64_t firstDay = sign::dayOfSeconds(t.from);
    // The last second inside the range decides the last day, so a range ending at midnight gets no
    // label for the day that starts there.
    const std::int64_t lastDay = sign::dayOfSeconds(t.to - 1);
    const std::int64_t dayCount = lastDay - firstDay + 1;
    static const char* const kDays[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (std::int64_t d = firstDay; d <= lastDay; ++d) {
        // The first day may begin before the range; max moves its label to the left edge, at 0%.
        const std::int64_t start = std::max(t.from, d * 86400);
        const sign::CivilDate c = sign::civilFromDays(d);
        char label[32];
        // Up to 14 days the label carries month and day, as in Mon over 12/21; a longer range has
        // less room per day and shows the day of the month alone.
        if (dayCount <= 14)
            std::snprintf(label, sizeof label, "%s<br>%02d/%02d", kDays[sign::weekdayOfDays(d)],
                          c.month, c.day);
        else
            std::snprintf(label, sizeof label, "%s<br>%d", kDays[sign::weekdayOfDays(d)], c.day);
        days << "<span style=\"left:" << percent(at(start)) << "\">" << label << "</span>";
        if (d * 86400 > t.from)
            lines << "<div class=\"line\" style=\"left:" << percent(at(start)) << "\"></div>";
    }
    // Each sequence that lights a sign has a shade of its own, so neighbouring bars stay apart.
    static const char* const kShades[] = {"#f2b233", "#8cc152", "#4fc1e9", "#ac92ec",
                                          "#ffce54", "#48cfad", "#ec87c0", "#a0d468"};
    // Sequences are gathered across the signs, then numbered in name order, so one sequence has
    // the same shade in every row. With eight shades, the ninth name starts again at the first.
    // Immediate intervals stay out because their class gives the colour.
    std::map<std::string, std::size_t> shade;
    for (const SignTimeline& s : t.signs)
        for (const TimelineInterval& i : s.intervals)
            if (i.state == sign::SignState::On && !i.immediate) shade.emplace(i.sequence, 0);
    std::size_t next = 0;
    for (auto& [name, index] : shade) index = next++ % std::size(kShades);
    std::ostringstream o;
    o << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<title>GLOWMARQUEE timeline " << html(timelineTime(t.from)) << " to "
      << html(timelineTime(t.to)) << "</title>\n<style>\n"
      << kStyle
      << "</style>\n</head>\n<body>\n<h1>What the signs show</h1>\n<p class=\"range\">From "
      << html(timelineTime(t.from)) << " to " << html(timelineTime(t.to)) << ", from "
      << html(sourceText(t)) << ". Hover over a bar for its sequence and messages.</p>\n"
      << "<table>\n<tr><th class=\"sign\"></th><td><div class=\"days\">" << days.str()
      << "</div></td></tr>\n";
    for (const SignTimeline& s : t.signs) {
        // The day lines are written before the bars of the row, so the bars are painted over them.
        o << "<tr><th class=\"sign\" title=\"" << html(clockText(s.clockOffsetSeconds))
          << "\">Sign " << s.sign << "</th><td class=\"track\">" << lines.str();
        for (const TimelineInterval& i : s.intervals) {
            // Immediate takes precedence over the state word. A bar of kind "on" is therefore lit
            // and not immediate, the same test that filled shade, so the lookup below finds its
            // name.
            const std::string kind = i.immediate ? "immediate" : timelineState(i.state);
            o << "\n<div class=\"bar " << kind << "\" style=\"left:" << percent(at(i.start))
              << ";width:" << percent(at(i.end) - at(i.start));
            if (kind == "on") o << ";background:" << kShades[shade[i.sequence]];
            o << "\" title=\"" << html(barTitle(i)) << "\">" << html(i.sequence) << "</div>";
        }
        o << "</td></tr>\n";
    }
    o << "</table>\n<ul class=\"legend\">"
      << "<li><span class=\"on\"></span>on: a sequence runs</li>"
      << "<li><span class=\"immediate\"></span>on: an immediate sequence</li>"
      << "<li><span class=\"off\"></span>off: an $OFF sequence</li>"
      << "<li><span class=\"none\"></span>none: no sequence yet</li></ul>\n";
    if (!t.warnings.empty()) {
        o << "<h2>Warnings</h2>\n<ul>\n";
        for (const std::string& w : t.warnings) o << "<li>" << html(w) << "</li>\n";
        o << "</ul>\n";
    }
    o << "</body>\n</html>\n";
    return o.str();
}

}  // namespace gm::app
