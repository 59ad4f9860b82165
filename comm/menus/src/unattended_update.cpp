/*
 * Calls signs one after another without an operator and either updates or audits each.
 * runUnattendedSign prepares the shared transmission and link state, lets one SignRun carry the
 * sign through call, connection, work and hang-up, and then clears the deadline and progress hook
 * again. An update can be verified by reading the sign's tables back and comparing them with the
 * record of what was sent; an audit compares them with the station's plan and measures the clock.
 * Each outcome comes back as a result word with a reason.
 */
#include "comm/unattended_update.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

#include "audit_steps.h"
#include "comm/communications_screen.h"
#include "comm/link.h"
#include "comm/protocol.h"
#include "comm/sign_directory.h"
#include "comm_texts/comm_texts.h"
#include "connected_menu.h"
#include "data/comm_menus.h"
#include "menu_steps.h"
#include "platform/pc.h"
#include "store/directory_entry.h"

namespace gm::comm {

namespace {

// The first word of each line of a table text, up to the line that starts with "<".
std::vector<std::string> firstWords(std::string_view text) {
    // Words are upper-cased here and holds does the same to the name it looks for, so the
    // comparison ignores case.
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\r', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.front() == '<') break;
        std::string word(line.substr(0, line.find(' ')));
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!word.empty()) words.push_back(word);
        at = end + 1;
    }
    return words;
}

bool holds(const std::vector<std::string>& words, std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::find(words.begin(), words.end(), name) != words.end();
}

std::string threeDigits(int n) {
    std::string s = std::to_string(n);
    // 7 becomes "007". The size test keeps 3 - s.size() from wrapping for longer numbers, which
    // stay as they are.
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

std::string trimmed(std::string_view s) {
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::optional<std::string> tableText(std::string_view command) {
    prepareExchange();
    const std::optional<SignReply> reply = sendCommand(command);
    if (!reply) return std::nullopt;
    // Copied into a string because the reply ends with this function.
    return std::string(reply->text());
}

// Why the sign cannot be called at all, or nothing.
std::optional<std::string> notCallable(int sign) {
    // The range test comes before the directory lookup below, so only signs 1 to 20 reach it.
    if (sign < 1 || sign > 20) return std::string(data::INVALID_SIGN_REASON);
    if (directLink()) {
        // More than a check: on a direct link this also selects the port the following call uses.
        if (selectDirectPort(sign)) return std::nullopt;
        return std::string(data::INVALID_SIGN_REASON);
    }
    if (dialableNumber(signDirectory.entry(sign)).empty())
        return std::string(data::NO_PHONE_NUMBER_TEXT);
    return std::nullopt;
}

void endSignLink() {
    endLink();
    // A direct cable has no modem, so the pause and hang-up are for dialled links only.
    if (!directLink()) {
        modemPause();
        hangUp();
    }
    showVideoPage(0);
}

// Carries one sign from call to result and is meant to be used once, since r_ gathers the outcome
// as it goes. r_.result is set ahead to what a failure at the coming stage would mean, so an early
// return needs to supply only the reason.
class SignRun {
  public:
    SignRun(int sign, const UnattendedRun& run) : run_(run) { r_.sign = sign; }

    SignUpdateResult operator()() {
        r_.result = RESULT_UNREACHABLE;
        if (std::optional<std::string> why = notCallable(r_.sign)) return end(*why);
        log(directLink() ? std::string("synchronising") : "calling " + dialledNumber());
        const CallResult call = callSign(r_.sign);
        if (call.outcome == CallOutcome::NotReached) return end(callFailure(call.failureCode));
        // From here on the sign was reached, so a failure is no longer "unreachable".
        r_.result = RESULT_FAILED;
        if (call.outcome == CallOutcome::Failed) return end(linkReason());
        if (!showConnectedStatus(r_.status)) return failLink();
        log("connected: " + trimmed(r_.status));
        if (run_.audit) return audit();
        const bool updated = updateSignData();
        // Copied before the failure test, so a broken update still reports what was recorded;
        // verify compares against this copy too.
        r_.record = transmission.record;
        if (!updated) return failLink();
        r_.result = RESULT_UPDATED;
        if (run_.verify && !verify()) return failLink();
        // The link is closed before mismatches are judged, so a sign with wrong contents is still
        // hung up properly.
        endSignLink();
        if (!r_.mismatches.empty()) {
            r_.result = RESULT_FAILED;
            return end(mismatchReason());
        }
        if (run_.verify) r_.result = RESULT_VERIFIED;
        return end({});
    }

  private:
    void log(const std::string& line) const {
        if (run_.progress) run_.progress(r_.sign, line);
    }

    std::string dialledNumber() const { return dialableNumber(signDirectory.entry(r_.sign)); }

    // Stores and logs the reason and returns a copy of the result. It does not close the link; the
    // paths that need that do it beforehand.
    SignUpdateResult end(std::string reason) {
        r_.reason = std::move(reason);
        log(r_.reason.empty() ? r_.result : r_.result + ": " + r_.reason);
        return r_;
    }

    SignUpdateResult failLink() {
        linkFailure();
        return end(linkReason());
    }

    std::string linkReason() const {
        const std::optional<LinkFault> fault = lastLinkFault();
        // Without a recorded fault the general link failure text is used.
        if (!fault) return std::string(data::LINK_FAILURE_TEXT);
        return faultReason(*fault, run_.signTimeoutSeconds);
    }

    // showConnectFailure's text, or the time limit or carrier that ended the call as ESC would.
    std::string callFailure(std::uint8_t code) const {
        switch (code) {
            case '7': return std::string(data::SIGN_BUSY_TEXT);
            case '3': return trimmed(data::SIGN_NOT_ANSWERING_TEXT);
            case PORT_NOT_OPEN_CODE: return portNotOpen().value_or(linkReason());
            case ESCAPE_CODE:
                // With no fault recorded, the escape code counts as ended by the user.
                if (lastLinkFault() && lastLinkFault() != LinkFault::Escape) return linkReason();
                return std::string(data::USER_TERMINATED_TEXT);
            default: return std::string(data::UNDEFINED_RESPONSE_TEXT);
        }
    }

    // The sign's tables read back and compared; false when they could not be read.
    bool verify() {
        log("reading the sign's tables back");
        const std::optional<std::string> mi = tableText(MI_COMMAND);
        // Each table is asked for only if the one before it arrived, so testing gi alone covers
        // all three.
        const std::optional<std::string> si = mi ? tableText(SI_COMMAND) : std::nullopt;
        const std::optional<std::string> gi = si ? tableText(GI_COMMAND) : std::nullopt;
        if (!gi) {
            // The result already says updated at this point and must be taken back, because
            // failLink leaves it alone and fills in only the reason.
            r_.result = RESULT_FAILED;
            r_.mismatches.push_back("the sign's tables could not be read back");
            return false;
        }
        r_.mismatches = compareSignTables(r_.record, *mi, *si, *gi);
        return true;
    }

    // Reads the sign's tables and clock and compares them with the station's plan for it.
    SignUpdateResult audit() {
        SignAudit a;
        log("reading the sign's tables");
        const std::optional<std::string> mi = tableText(MI_COMMAND);
        const std::optional<std::string> si = mi ? tableText(SI_COMMAND) : std::nullopt;
        const std::optional<std::string> gi = si ? tableText(GI_COMMAND) : std::nullopt;
        if (!gi) return failLink();
        // The tables are compared before the clock is read, so clock differences come last in the
        // list.
        a.differences = compareWithPlan(planSignUpdate(r_.sign), *mi, *si, *gi);
        log("reading the sign's clock to the second (until its minute turns)");
        const ClockReading clock = readClockToTheSecond();
        using Outcome = ClockReading::Outcome;
        if (clock.outcome == Outcome::LinkFailed) return failLink();
        if (clock.outcome == Outcome::Read) {
            // Keeps the error as measured, even when the clock is then set.
            a.clockErrorSeconds = clock.errorSeconds;
            const std::optional<AuditDifference> off =
                clockDifference(clock.errorSeconds, clock.shown);
            log("its clock is " + std::to_string(std::lround(clock.errorSeconds)) +
                " s off the station's");
            // A clock that gets set is not listed as a difference, so the sign can still count as
            // in sync; clockSet records that it was changed.
            if (run_.setClock && std::fabs(clock.errorSeconds) > kClockSetSeconds) {
                log("setting its clock on the station's next minute");
                if (!setClockOnTheMinute()) return failLink();
                a.clockSet = true;
            } else if (off) {
                a.differences.push_back(*off);
            }
        } else {
            a.differences.push_back({"clock", "",
                                     clock.outcome == Outcome::Stopped
                                         ? "does not run: it read " + clock.shown + " for 65 s"
                                         : "cannot be read: \"" + clock.shown + "\""});
        }
        endSignLink();
        r_.result = a.differences.empty() ? RESULT_IN_SYNC : RESULT_DIFFERS;
        std::string reason;
        if (!a.differences.empty()) {
            const AuditDifference& d = a.differences.front();
            // A clock difference has no name, so the name and its space are left out: "message
            // HELLO missing on the sign (and 2 more)", but "clock 75 s behind the station's".
            reason = d.kind + (d.name.empty() ? "" : " " + d.name) + " " + d.what;
            if (a.differences.size() > 1)
                reason += " (and " + std::to_string(a.differences.size() - 1) + " more)";
        }
        // Moved only after the reason is built, since d refers into a's list.
        r_.audit = std::move(a);
        return end(reason);
    }

    std::string mismatchReason() const {
        // Needs at least one mismatch; the caller tests for that.
        std::string reason = r_.mismatches.front();
        if (r_.mismatches.size() > 1)
            reason += " (and " + std::to_string(r_.mismatches.size() - 1) + " more)";
        return reason;
    }

    // Held by reference, so the run settings must outlive this object.
    const UnattendedRun& run_;
    SignUpdateResult r_;
};

}  // namespace

// Resets the shared state before the sign is called. The deadline starts before dialling, so the
// call counts toward the sign's time limit, and an old fault or record cannot be taken for this
// sign's.
SignUpdateResult runUnattendedSign(int sign, const UnattendedRun& run) {
    transmission.signStartTick = bios::tickCount();
    startLinkDeadline(run.signTimeoutSeconds);
    clearLinkFault();
    transmission.record = UpdateRecord{};
    transmission.progressLine = [&run, sign](const std::string& line) {
        if (run.progress) run.progress(sign, line);
    };
    SignUpdateResult r = SignRun(sign, run)();
    // The hook refers to this call's run, so it must be removed before returning.
    transmission.progressLine = nullptr;
    clearLinkDeadline();
    return r;
}

std::string faultReason(LinkFault fault, int signTimeoutSeconds) {
    switch (fault) {
        case LinkFault::Nak: return std::string(data::NAK_RECEIVED_REASON);
        case LinkFault::Escape: return std::string(data::INTERRUPTED_REASON);
        case LinkFault::TimeLimit:
            return std::string(data::TIME_LIMIT_REASON) + std::to_string(linkTimeoutSeconds()) +
                   " seconds (link_timeout_seconds)";
        case LinkFault::SignTimeLimit:
            return std::string(data::SIGN_TIME_LIMIT_REASON) + std::to_string(signTimeoutSeconds) +
                   " seconds (sign_timeout_seconds)";
        case LinkFault::CarrierLost: return std::string(data::CARRIER_LOST_REASON);
        case LinkFault::PortNotOpen: return portNotOpen().value_or("");
    }
    return {};
}

// Checks only what the record says was needed or cleared; other items on the sign are not
// reported. An empty list means it matches.
std::vector<std::string> compareSignTables(const UpdateRecord& sent, std::string_view miText,
                                           std::string_view siText, std::string_view giText) {
    std::vector<std::string> missing;
    const std::vector<std::string> messages = firstWords(miText), sequences = firstWords(siText);
    for (const std::string& name : sent.neededMessages)
        if (!holds(messages, name)) missing.push_back("message " + name + " not in the sign");
    for (const std::string& name : sent.neededSequences)
        if (!holds(sequences, name)) missing.push_back("sequence " + name + " not in the sign");
    const GraphicStamps stamps = parseGraphicTable(giText);
    for (int number : sent.neededGraphics) {
        // Numbers count from 101, so the record must hold none below that or past the last slot.
        const auto slot = static_cast<std::size_t>(number - 101);
        const std::span<const std::uint8_t, 33> header(store::graphicTable.entries[slot].header);
        if (!graphicPresent(stamps[slot]))
            missing.push_back("graphic " + threeDigits(number) + " not in the sign");
        else if (stamps[slot] != graphicStamp(header))
            missing.push_back("graphic " + threeDigits(number) +
                              " has another date and time in the sign");
    }
    // A cleared graphic is right when absent, the reverse of the test above.
    for (int number : sent.clearedGraphics)
        if (graphicPresent(stamps[static_cast<std::size_t>(number - 101)]))
            missing.push_back("graphic " + threeDigits(number) + " still in the sign");
    return missing;
}

std::vector<SignUpdateResult> runUnattendedUpdates(const std::vector<int>& signs,
                                                   const UnattendedRun& run) {
    // The flag covers the whole list. A failed sign does not stop the ones after it, and done gets
    // each result before the next sign is called.
    transmission.unattended = true;
    std::vector<SignUpdateResult> results;
    for (int sign : signs) {
        results.push_back(runUnattendedSign(sign, run));
        if (run.done) run.done(results.back());
    }
    transmission.unattended = false;
    return results;
}

}  // namespace gm::comm
