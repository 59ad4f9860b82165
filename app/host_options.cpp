/*
 * Turns the command line into a HostOptions value, or into a message with an exit status. The
 * arguments are first brought into the form the parser takes; NamedOptions then registers the
 * options that occur among them, and the parser fills fields of HostOptions or local strings.
 * After that the local strings become sign lists, times and the mouse kind, and combinations that
 * do not go together are refused, the first fault found ending the work. The parser and
 * NamedOptions hold references to the arguments and to these variables, so all of them must stay
 * in place until the last check.
 */
#include "host_options.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ctime>
#include <map>
#include <sstream>
#include <tuple>

#include "host/setting_checks.h"

namespace gm::app {

// Gives seconds since 1970, with the text taken as UTC so that the host's time zone and summer
// time play no part. Without a time of day the result is midnight, as h, mi and s start at 0.
std::optional<std::int64_t> parseStationTime(const std::string& text) {
    std::tm tm{};
    int y, mo, d, h = 0, mi = 0, s = 0;
    char tail = 0;
    // The count of fields read tells the form: 3 for a date, 6 for date and time. Any character
    // after the seconds lands in tail and makes it 7, which is refused.
    int n = std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &y, &mo, &d, &h, &mi, &s, &tail);
    // Five fields count only at the full length of 16: "2024-05-01 08:30" passes, "2024-5-1 8:30"
    // does not. The length also rules out text after the minutes.
    if (n == 5 && text.size() == 16) n = 6;  // "YYYY-MM-DD HH:MM"
    if (n != 3 && n != 6) return std::nullopt;
    // Days are held to 1-31 here whatever the month; the conversion below finds the months that
    // are shorter.
    if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 59)
        return std::nullopt;
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm carries a day that does not exist into the next month: 31 April comes back as 1 May,
    // and 1 is not 31. Comparing the day alone is enough, since such a carry always changes it.
    std::time_t t = timegm(&tm);
    std::tm back{};
    gmtime_r(&t, &back);
    if (back.tm_mday != d) return std::nullopt;  // 31 April and the like
    return static_cast<std::int64_t>(t);
}

std::optional<std::vector<int>> parseSignList(const std::string& text) {
    // The platform:: is needed: the bare name would find this very function and call it without
    // end.
    return platform::parseSignList(text);
}

namespace {

// "--name=" gives the option an empty value. The parser would take the next argument instead
// ("--keys= --station=st1" made "--station=st1" the key script), so such an argument is handed
// over as the option followed by an empty one.
std::vector<std::string> withEmptyValuesSeparated(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Only a name whose first = is also its last character is split. "--keys=" becomes
        // "--keys" and "", while "--text=a=" has a value and stays whole.
        if (a.size() > 3 && a.starts_with("--") && a.back() == '=' && a.find('=') == a.size() - 1) {
            args.push_back(a.substr(0, a.size() - 1));
            args.emplace_back();
        } else {
            args.push_back(std::move(a));
        }
    }
    std::reverse(args.begin(), args.end());  // the parser takes them from the back
    return args;
}

// The option of a settings key: "--clock-offset" for clock_offset.
std::string dashedOption(std::string_view key) {
    std::string dashed(key);
    std::replace(dashed.begin(), dashed.end(), '_', '-');
    return "--" + dashed;
}

// The options of the command line. The parser checks every option it is given against each one
// given before it (most of a start's time went there), so it is given only those the command line
// names, or all of them when it asks for the help, which lists them.
class NamedOptions {
  public:
    // Keeps references to both arguments, so the parser and the vector must outlive this object. A
    // request for help switches the filter off.
    NamedOptions(CLI::App& app, const std::vector<std::string>& args) : app_(app), args_(args) {
        all_ = std::any_of(args.begin(), args.end(),
                           [](const std::string& a) { return a == "-h" || a == "--help"; });
    }
    template <typename T>
    CLI::Option* operator()(const std::string& names, T& into, const std::string& text) {
        // Null means the command line does not name the option. Its variable then keeps the value
        // it had, and callers that use the pointer must test it first.
        return wanted(names) ? remember(app_.add_option(names, into, text)) : nullptr;
    }
    template <typename T>
    CLI::Option* operator()(const std::string& names, T& into, const std::string& text,
                            const CLI::Validator& check) {
        CLI::Option* option = (*this)(names, into, text);
        // The check can be attached only to an option that was registered.
        return option ? option->check(check) : nullptr;
    }
    CLI::Option* flag(const std::string& names, bool& into, const std::string& text) {
        return wanted(names) ? remember(app_.add_flag(names, into, text)) : nullptr;
    }
    // Whether option `name` (its first name) was given.
    bool given(const std::string& name) const {
        // Of use only after parsing, since the count is zero until then. An option that was never
        // registered is simply not given.
        auto it = added_.find(name);
        return it != added_.end() && it->second->count() > 0;
    }

  private:
    // Whether an argument names one of `names` ("--a,--b"): "--a" or "--a=...".
    bool wanted(const std::string& names) const {
        // The character after the name must be = or the end. Thus "--clock-offset=5" does not
        // bring in --clock, although it starts with it. A value that happens to look like an
        // option at worst registers one option too many, which does no harm as its count stays
        // zero.
        if (all_) return true;
        std::size_t from = 0;
        while (from < names.size()) {
            // Without a further comma find gives npos, which min turns into the end of the text,
            // so the last name is tested too and the loop then ends.
            std::size_t to = std::min(names.find(',', from), names.size());
            std::string_view name(names.data() + from, to - from);
            for (const std::string& a : args_)
                if (a.starts_with(name) && (a.size() == name.size() || a[name.size()] == '='))
                    return true;
            from = to + 1;
        }
        return false;
    }
    CLI::Option* remember(CLI::Option* option) {
        added_.emplace(option->get_name(), option);
        return option;
    }
    CLI::App& app_;
    const std::vector<std::string>& args_;
    bool all_ = false;
    std::map<std::string, CLI::Option*> added_;  // by first name
};

// Our errors start with the program's name; so do the parser's.
std::string asError(const std::string& text) {
    // An empty text stays empty, so no bare program name is printed.
    return text.empty() ? text : "glowmarquee: " + text;
}

// Which options go together for messages as text.
std::optional<std::string> textOptionsFault(const HostOptions& o) {
    // Each job counts as 0 or 1, so the sums tell how many were asked for. One text job with no
    // other job passes; two text jobs, or one beside any other job, do not.
    const int textJobs = (o.exportMessage ? 1 : 0) + (o.compose ? 1 : 0) + (o.review ? 1 : 0);
    const int otherJobs = (o.convertFont ? 1 : 0) + (o.updateSigns.empty() ? 0 : 1) +
                          (o.checkLink ? 1 : 0) + (o.hashCode ? 1 : 0) +
                          (o.timelineSigns.empty() ? 0 : 1) + (o.auditSigns.empty() ? 0 : 1) +
                          (o.agent ? 1 : 0) + (o.publishSigns.empty() ? 0 : 1) +
                          (o.publishAuditSigns.empty() ? 0 : 1) + (o.fleetStatus ? 1 : 0);
    if (textJobs > 1 || (textJobs == 1 && otherJobs > 0))
        return "--export-message, --compose and --review each run alone (not with another of "
               "them, --convert-font, --update, --audit, --timeline, the fleet's options, "
               "--check-link or "
               "--hash-code)";
    // The two negations are equal when both sources are given or when neither is, so exactly one
    // must be there.
    if (o.compose && !o.text == !o.textFile)
        return "--compose takes the markup from --text=... or from --text-file=FILE (- for "
               "standard input)";
    // From here on the checks run the other way: an option that only modifies a job is refused
    // when its job is missing, rather than being ignored without a word.
    if (!o.compose && (o.text || o.textFile || o.dryRun))
        return "--text, --text-file and --dry-run go with --compose=NAME";
    if (o.review && !o.record) return "--review needs --record=FILE.gif";
    if (o.reviewSeconds && !o.review) return "--review-seconds goes with --review=NAME";
    if (o.output && !o.convertFont && !o.exportMessage && o.timelineSigns.empty())
        return "--output goes with --convert-font, --export-message or --timeline";
    return std::nullopt;
}

}  // namespace

// Returns the options with status 0, or no options and a text to print. The status beside that
// text is 0 for help and 2 for any error, so a caller must look at whether options are present and
// not at the status alone.
ParseOutcome parseHostOptions(int argc, char** argv) {
    HostOptions o;
    CLI::App app{
        "GLOWMARQUEE - message programming station for LED message signs.\n"
        "Arguments that do not begin with -- are the station's own switches (/D /1 /S /K).",
        "glowmarquee"};
    // Otherwise the parser could take a station switch such as /D for an option of its own, and it
    // would not reach the tail.
    app.allow_windows_style_options(false);
    const std::vector<std::string> args = withEmptyValuesSeparated(argc, argv);
    NamedOptions add(app, args);
    std::string station, mouse;
    std::vector<std::string> tail;
    add("--station", station, "station folder (default: the current directory)");
    add("--clock", o.clock, "real or virtual (time moves only while the program waits)",
        CLI::IsMember({"real", "virtual"}));
    add("--start", o.start, "station clock at start, \"YYYY-MM-DD HH:MM:SS\"");
    add("--keys", o.keys, "key script for the headless front-end");
    add("--keys-file", o.keysFile, "file holding a key script");
    add("--dump-dir", o.dumpDir, "folder for the screens that shot=NAME dumps");
    add("--until-timeout", o.untilTimeoutSeconds,
        "seconds of program time an until=\"TEXT\" waits before the script fails (default 120)",
        CLI::Range(0.001, 1e7));
    add("--transcript", o.transcript, "file receiving every byte of DOS console output");
    add("--record", o.record,
        "animated GIF receiving every frame the simulated sign shows, timed by program time");
    add("--report", o.report, "JSON report written when the program ends");
    add.flag("--hash-code", o.hashCode,
             "read a 9-character master code (no echo) and print its hash for master_code_hash");
    add("--convert-font", o.convertFont,
        "a PSF (gzipped or not), BDF or .FNT font to write as a .FNT (with --output)");
    add("--output", o.output,
        "the .FNT file --convert-font writes; the file (folder for all) "
        "--export-message writes; the file --timeline writes (default: standard output)");
    add("--export-message", o.exportMessage,
        "print message NAME in the message markup, or write every message (all) as "
        "DIR/NAME.txt with --output=DIR");
    add("--compose", o.compose,
        "write message NAME from the markup of --text or --text-file, as the editor "
        "would (exit 1: refused, nothing written)");
    add("--text", o.text, "the markup --compose writes");
    add("--text-file", o.textFile,
        "a file holding the markup --compose writes (- for "
        "standard input)");
    add.flag("--dry-run", o.dryRun, "with --compose: check only, write nothing");
    add("--review", o.review,
        "play message NAME in review on the virtual clock into --record, then end");
    add("--review-seconds", o.reviewSeconds,
        "with --review: seconds of program time to play (default: the message once)",
        CLI::Range(0.001, 1e6));
    add("--mouse", mouse, "mouse driver the station finds: none, iret or driver",
        CLI::IsMember({"none", "iret", "driver"}));
    add.flag(
        "--check-link", o.checkLink,
        "open every serial port, talk to it for the link kind in MQ900.CFG (AT or SYN) and report; "
        "exit status 0 only when the link answers");
    // Sized once, before the loop: each registered option keeps a reference to its element, and a
    // vector that grew later would move the strings away. Index i means the same key in
    // settingKeys, values and settingOptions.
    std::vector<std::string> values(platform::settingKeys().size());
    std::vector<CLI::Option*> settingOptions(values.size(), nullptr);
    for (std::size_t i = 0; i < platform::settingKeys().size(); ++i) {
        std::string key = platform::settingKeys()[i].key;
        std::string dashed = dashedOption(key);
        // A key with an underscore gets both spellings: clock_offset gives
        // "--clock-offset,--clock_offset". A key without one gives a single name, as the two would
        // be the same.
        std::string names = dashed + (dashed != "--" + key ? ",--" + key : "");
        settingOptions[i] = add(
            names, values[i],
            std::string(platform::settingKeys()[i].meaning) + " [settings file key " + key + "]");
    }
    // The sign lists and times are taken as plain text and converted after parsing, so that their
    // errors carry the wording used below.
    std::string update;
    add("--update", update,
        "update these signs without a screen, e.g. 1,3-5 (each 1-20), then end");
    add.flag("--verify", o.verify, "with --update: read each sign's tables back and compare");
    std::string showSign;
    add("--show-sign", showSign,
        "show virtual sign N (1-20) of the station folder as it plays, until Esc or F10");
    std::string timeline, from, to;
    add("--timeline", timeline,
        "write what these signs run (e.g. 1,3-5) over a range, by the signs' rules, "
        "then end");
    add("--from", from, "with --timeline: the range's start, \"YYYY-MM-DD HH:MM\" (default: now)");
    add("--to", to, "with --timeline: the range's end (default: 7 days after --from)");
    add("--timeline-format", o.timelineFormat, "with --timeline: text, json or html",
        CLI::IsMember({"text", "json", "html"}));
    add("--timeline-source", o.timelineSource,
        "with --timeline: station (what an update would send) or signs (the virtual "
        "signs' memory)",
        CLI::IsMember({"station", "signs"}));
    std::string publish, publishAudit;
    add.flag("--agent", o.agent,
             "a line agent: take the jobs of the signs of [agent] signs from the broker");
    add("--publish", publish,
        "publish an update job for each of these signs (e.g. 1-20) and print their ids");
    add("--publish-audit", publishAudit,
        "publish an audit job for each of these signs (set-clock jobs with --set-clock)");
    add.flag("--set-clock", o.setClock,
             "with --audit: send CL to a sign whose clock is more than 2 s off (and nothing "
             "else); with --publish-audit: set-clock jobs");
    std::string audit;
    add("--audit", audit,
        "read these signs (e.g. 1,3-5) without changing them and compare them with the "
        "station, then end");
    add.flag("--fleet-status", o.fleetStatus,
             "print every sign's last result and every agent's presence from the broker");
    add("--wait-for", o.waitFor,
        "with --fleet-status: wait for these jobs' results (ids, comma-separated)");
    add("--wait-timeout", o.waitTimeoutSeconds, "seconds --wait-for waits (default 3600)",
        CLI::Range(0.1, 1e7));
    // Registered directly with the parser because it is positional: there is no name for
    // NamedOptions to look for among the arguments.
    app.add_option("tail", tail, "the station's switches");
    try {
        std::vector<std::string> unread = args;  // the parser takes them as it reads
        app.parse(unread);
    } catch (const CLI::ParseError& e) {
        std::ostringstream out, err;
        // exit writes the help or the error into the two streams instead of the console. It
        // returns 0 for help; its other codes are all turned into 2.
        int status = app.exit(e, out, err);
        if (status == 0) return ParseOutcome{std::nullopt, out.str() + err.str(), 0};
        return ParseOutcome{std::nullopt, asError(out.str() + err.str()), 2};
    }
    // The count and not the text decides, so a setting given as empty is still passed on and can
    // override another value. The values are not checked here.
    for (std::size_t i = 0; i < settingOptions.size(); ++i)
        if (settingOptions[i] && settingOptions[i]->count() > 0)
            o.settings.emplace_back(platform::settingKeys()[i].key, values[i]);
    if (!station.empty()) o.station = station;
    // mouseGiven tells "--mouse=none" from no option at all, which would otherwise leave the same
    // kind.
    if (!mouse.empty()) {
        o.mouseGiven = true;
        o.mouse = mouse == "iret"     ? platform::MouseKind::Iret
                  : mouse == "driver" ? platform::MouseKind::Driver
                                      : platform::MouseKind::None;
    }
    // Only checked here: o.start stays text, which the fleet agent passes on to its children as it
    // was typed.
    if (o.start && !parseStationTime(*o.start))
        return ParseOutcome{
            std::nullopt,
            asError("--start must be \"YYYY-MM-DD HH:MM:SS\" between 1980 and 2099\n"), 2};
    // Asking given() rather than looking for text makes an empty "--update=" go through the list
    // check as well.
    if (add.given("--update")) {
        std::optional<std::vector<int>> signs = parseSignList(update);
        if (!signs)
            return ParseOutcome{
                std::nullopt,
                asError("--update takes sign numbers 1-20 and ranges, e.g. --update=1,3-5\n"), 2};
        o.updateSigns = *signs;
    }
    // One row for each list option: its name, the text the parser filled and the field to set. The
    // pointers lead to locals and to o, so a new list option needs only its row here besides its
    // registration.
    for (auto [option, text, into] :
         {std::tuple{"--publish", &publish, &o.publishSigns},
          std::tuple{"--publish-audit", &publishAudit, &o.publishAuditSigns},
          std::tuple{"--audit", &audit, &o.auditSigns},
          std::tuple{"--timeline", &timeline, &o.timelineSigns}}) {
        if (!add.given(option)) continue;
        std::optional<std::vector<int>> signs = parseSignList(*text);
        if (!signs)
            return ParseOutcome{
                std::nullopt,
                asError(std::string(option) + " takes sign numbers 1-20 and ranges, e.g. 1,3-5\n"),
                2};
        *into = *signs;
    }
    if (!o.waitFor.empty() && !o.fleetStatus)
        return ParseOutcome{std::nullopt, asError("--wait-for needs --fleet-status\n"), 2};
    if (o.verify && o.updateSigns.empty())
        return ParseOutcome{std::nullopt, asError("--verify needs --update\n"), 2};
    // Counts the jobs asked for, 0 or 1 each; a sum of 2 or 3 is refused.
    if ((o.updateSigns.empty() ? 0 : 1) + (o.auditSigns.empty() ? 0 : 1) +
            (o.timelineSigns.empty() ? 0 : 1) >
        1)
        return ParseOutcome{std::nullopt, asError("--update, --audit and --timeline go alone\n"),
                            2};
    if (o.setClock && o.auditSigns.empty() && o.publishAuditSigns.empty())
        return ParseOutcome{std::nullopt,
                            asError("--set-clock goes with --audit or --publish-audit\n"), 2};
    if (add.given("--show-sign")) {
        std::optional<std::vector<int>> sign = parseSignList(showSign);
        // The search for a dash refuses ranges in every form, even one like 3-3 that names a
        // single sign.
        if (!sign || sign->size() != 1 || showSign.find('-') != std::string::npos)
            return ParseOutcome{
                std::nullopt,
                asError("--show-sign takes one sign number 1-20, e.g. --show-sign=3\n"), 2};
        if (!o.updateSigns.empty())
            return ParseOutcome{std::nullopt,
                                asError("--show-sign and --update do not go together\n"), 2};
        o.showSign = sign->front();
    }
    // Both ends go through the same conversion as --start, so they are seconds on the same scale
    // and can be compared below.
    for (const auto& [name, text, into] :
         {std::tuple{"--from", &from, &o.timelineFrom}, std::tuple{"--to", &to, &o.timelineTo}}) {
        if (!add.given(name)) continue;
        *into = parseStationTime(*text);
        if (!*into)
            return ParseOutcome{std::nullopt,
                                asError(std::string(name) +
                                        " must be \"YYYY-MM-DD HH:MM\" between 1980 and 2099\n"),
                                2};
    }
    // For the format and the source the option itself is asked, so writing one counts whatever
    // value it holds.
    if (o.timelineSigns.empty() &&
        (o.timelineFrom || o.timelineTo || add.given("--timeline-format") ||
         add.given("--timeline-source")))
        return ParseOutcome{std::nullopt,
                            asError("--from, --to, --timeline-format and --timeline-source go "
                                    "with --timeline\n"),
                            2};
    // An empty range is refused too. With only one end given nothing can be compared here, as the
    // other end is not filled in at this point.
    if (o.timelineFrom && o.timelineTo && *o.timelineTo <= *o.timelineFrom)
        return ParseOutcome{std::nullopt, asError("--to must come after --from\n"), 2};
    if (auto why = textOptionsFault(o)) return ParseOutcome{std::nullopt, asError(*why + "\n"), 2};
    // Joins the switches with single blanks: /D and /1 become "/D /1", however they were spaced
    // when typed.
    for (const std::string& t : tail) {
        if (!o.commandTail.empty()) o.commandTail += ' ';
        o.commandTail += t;
    }
    return ParseOutcome{o, "", 0};
}

}  // namespace gm::app
