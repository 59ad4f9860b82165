/*
 * Updates a list of signs one after another and returns a result for each. updateOneSign calls a
 * sign, shows its status, sends the data and, on request, reads back three tables, which
 * compareSignTables checks against the record of what was sent. A failure in the status, update or
 * read-back exchanges goes through linkFailure, while a completed run closes with endSignLink. The
 * shared transmission state carries the unattended flag and the record between these steps.
 */
#include "comm/unattended_update.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "comm/communications_screen.h"
#include "comm/link.h"
#include "comm/protocol.h"
#include "comm/sign_directory.h"
#include "connected_menu.h"
#include "menu_steps.h"
#include "platform/pc.h"
#include "store/directory_entry.h"

namespace gm::comm {

namespace {

// The first word of each line of a table text, up to the line that starts with "<".
std::vector<std::string> firstWords(std::string_view text) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\r', at);
        // The last line may lack its carriage return. "abc 1\rDEF 2\r<END" gives ABC and DEF; a
        // line that begins with a blank gives no word.
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.front() == '<') break;
        std::string word(line.substr(0, line.find(' ')));
        // The cast to unsigned char is required: toupper is undefined for the negative values a
        // plain char can hold.
        for (char& c : word) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (!word.empty()) words.push_back(word);
        at = end + 1;
    }
    return words;
}

// Only `name` is upper-cased here, so `words` must already be in capitals, as firstWords delivers
// them.
bool holds(const std::vector<std::string>& words, std::string name) {
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::find(words.begin(), words.end(), name) != words.end();
}

std::string threeDigits(int n) {
    std::string s = std::to_string(n);
    // The size test keeps the unsigned subtraction from wrapping for longer numbers: 7 gives "007"
    // and 1234 stays as it is.
    return std::string(s.size() < 3 ? 3 - s.size() : 0, '0') + s;
}

std::optional<std::string> tableText(std::string_view command) {
    prepareExchange();
    const std::optional<SignReply> reply = sendCommand(command);
    if (!reply) return std::nullopt;
    return std::string(reply->text());
}

// More than a test: on a direct link it also selects the sign's port, which callSign expects to be
// done already.
bool callable(int sign) {
    if (sign < 1 || sign > 20) return false;
    if (directLink()) return selectDirectPort(sign);
    return !dialableNumber(signDirectory.entry(sign)).empty();
}

void endSignLink() {
    // Comes before the hang-up because the closing exchange needs the line still up.
    endLink();
    if (!directLink()) {
        modemPause();
        hangUp();
    }
    showVideoPage(0);
}

SignUpdateResult updateOneSign(int sign, bool verify) {
    transmission.signStartTick = bios::tickCount();
    SignUpdateResult r;
    r.sign = sign;
    // The result is set ahead of the step it describes, so an early return already reports how far
    // the sign got.
    r.result = "unreachable";
    if (!callable(sign) || callSign(sign) == CallOutcome::NotReached) return r;
    r.result = "failed";
    if (!showConnectedStatus(r.status)) {
        linkFailure();
        return r;
    }
    const bool updated = updateSignData();
    // Taken before the outcome is tested, so a failed update still reports what was recorded up to
    // that point.
    r.record = transmission.record;
    if (!updated) {
        linkFailure();
        return r;
    }
    r.result = "updated";
    if (verify) {
        const std::optional<std::string> mi = tableText(MI_COMMAND);
        // Each table is requested only if the one before it arrived, so testing `gi` alone covers
        // all three.
        const std::optional<std::string> si = mi ? tableText(SI_COMMAND) : std::nullopt;
        const std::optional<std::string> gi = si ? tableText(GI_COMMAND) : std::nullopt;
        if (!gi) {
            r.result = "failed";
            r.mismatches.push_back("the sign's tables could not be read back");
            linkFailure();
            return r;
        }
        r.mismatches = compareSignTables(r.record, *mi, *si, *gi);
        r.result = r.mismatches.empty() ? "verified" : "failed";
    }
    endSignLink();
    return r;
}

}  // namespace

std::vector<std::string> compareSignTables(const UpdateRecord& sent, std::string_view miText,
                                           std::string_view siText, std::string_view giText) {
    std::vector<std::string> missing;
    const std::vector<std::string> messages = firstWords(miText), sequences = firstWords(siText);
    for (const std::string& name : sent.loadedMessages)
        if (!holds(messages, name)) missing.push_back("message " + name + " not in the sign");
    for (const std::string& name : sent.loadedSequences)
        if (!holds(sequences, name)) missing.push_back("sequence " + name + " not in the sign");
    const GraphicStamps stamps = parseGraphicTable(giText);
    for (int number : sent.loadedGraphics) {
        // User graphics are numbered from 101, so 101 is slot 0 and 104 is slot 3. A lower number
        // would wrap in the unsigned cast.
        const auto slot = static_cast<std::size_t>(number - 101);
        // The expected stamp comes from the graphic table as it is now, not from the record, so
        // the table must stay unchanged between sending and checking. Presence is tested first so
        // that an absent graphic is not reported as having another date.
        const std::span<const std::uint8_t, 33> header(store::graphicTable.entries[slot].header);
        if (!graphicPresent(stamps[slot]))
            missing.push_back("graphic " + threeDigits(number) + " not in the sign");
        else if (stamps[slot] != graphicStamp(header))
            missing.push_back("graphic " + threeDigits(number) +
                              " has another date and time in the sign");
    }
    for (int number : sent.clearedGraphics)
        if (graphicPresent(stamps[static_cast<std::size_t>(number - 101)]))
            missing.push_back("graphic " + threeDigits(number) + " still in the sign");
    return missing;
}

std::vector<SignUpdateResult> runUnattendedUpdates(const std::vector<int>& signs, bool verify) {
    // Set for the whole run, not per sign. The signs are handled in the order given, a failed one
    // does not stop the rest, and a number listed twice is updated twice.
    transmission.unattended = true;
    std::vector<SignUpdateResult> results;
    for (int sign : signs) results.push_back(updateOneSign(sign, verify));
    transmission.unattended = false;
    return results;
}

}  // namespace gm::comm
