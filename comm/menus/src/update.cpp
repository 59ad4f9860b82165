// Update sign data (connected menu F1): the sign's sequences and the messages they name, its
// sequence checker, then its user graphics reconciled with what those messages use.

#include <cstdio>
#include <optional>
#include <string>

#include "comm/communications_screen.h"
#include "comm/link.h"
#include "comm/protocol.h"
#include "comm/transmission.h"
#include "config/config_record.h"
#include "connected_menu.h"
#include "console/console.h"
#include "data/comm_menus.h"
#include "menu_steps.h"
#include "record_reading.h"
#include "store/table_services.h"

namespace gm::comm {

namespace {

// User graphics are numbered from 101, so table slot 0 is graphic 101 and the 1-based counter k of
// the graphic pass stands for graphic 100 + k.
constexpr int kFirstUserGraphic = 101;
constexpr std::uint8_t kBel = 0x07;

// The remainder keeps the text at three digits: 7 gives "007" and 1234 gives "234".
std::string threeDigits(int n) {
    char b[8];  // room for a sign too, which "%03d" would print
    std::snprintf(b, sizeof b, "%03d", n % 1000);
    return b;
}

// A line for the log of an unattended run.
void logLine(std::string_view text) {
    // The callback is optional. Blanks around the text are trimmed, and a text of blanks alone
    // produces no log line.
    if (!transmission.progressLine) return;
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    transmission.progressLine(
        std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first)));
}

// A progress text in the work area; the cursor stays after it for the block counter.
void progress(std::string_view text) {
    clearWorkArea(text);
    logLine(text);
}

// Only the first two bytes are compared, so anything may follow "OK", but a blank or line end in
// front of it makes the reply an unexpected one.
bool finalReplyOk(const SignReply& reply) {
    return reply.bytes.rfind("OK", 0) == 0;
}

// A final reply other than "OK" is shown (recorded when no one is there).
void showUnexpectedReply(const SignReply& reply) {
    // The record keeps the reply up to its first full stop, or the whole text when it has none.
    transmission.record.warnings.push_back(
        std::string(reply.text().substr(0, reply.text().find('.'))));
    if (!transmission.unattended) showSignText(reply);
}

// Waits for the operator's key after a warning; on a direct link the sign is found again.
void awaitWarningKey(std::string text) {
    // The warning enters the record whether or not anyone is there; only the wait for the key
    // depends on an operator. The SYN exchange on a direct link runs in both cases.
    transmission.record.warnings.push_back(std::move(text));
    if (!transmission.unattended) console::readKey();
    if (directLink()) {
        flushReceive();
        syncDirect();
        pauseLink();
    }
}

// Both rows are included: 20 to 24 gives (24 - 20 + 1) * 80 = 400 cells.
void colourRows(std::uint8_t first, std::uint8_t last) {
    console::recolourSpan({first, 0}, static_cast<std::uint16_t>((last - first + 1) * 80),
                          data::WARNING_ATTRIBUTE);
}

// The schedule of a sequence entry as the warning shows it: the date part without "$" and "_",
// " @ ", hh:mm.
std::string scheduleText(const store::DirectoryEntry& e) {
    // Characters 0 to 3 of the name are the date part, 4 and 5 the hour, 6 and 7 the minutes. A
    // name starting "12__0830" becomes "12 @ 08:30".
    std::string date;
    for (int i = 0; i < 4; ++i)
        if (e.name[static_cast<std::size_t>(i)] != '$' &&
            e.name[static_cast<std::size_t>(i)] != '_')
            date.push_back(e.name[static_cast<std::size_t>(i)]);
    return date + " @ " + std::string(&e.name[4], 2) + ":" + std::string(&e.name[6], 2);
}

// Rows 20 to 24 blank again after the message warning: the work area's clear stops short of the
// last cell of row 23 and of row 24, which would go on blinking.
void clearWarningRows() {
    // The BIOS write leaves the cursor where it is, so it is placed again for row 24, which also
    // takes a different attribute from the four rows above.
    console::setCursor(20, 0);
    bios::writeCharAttr(' ', data::WORK_AREA_ATTRIBUTE, 4 * 80, console::console.displayPage);
    console::setCursor(24, 0);
    bios::writeCharAttr(' ', data::CONNECTED_PAGE_ATTRIBUTE, 80, console::console.displayPage);
    console::hideCursor();
}

void warnMissingMessage(const std::string& name, const store::DirectoryEntry& sequence) {
    clearWorkArea();
    colourRows(20, 24);
    const std::string text = std::string(data::MESSAGE_WARNING_TEXT) + "\"" + name + "\"" +
                             std::string(data::MESSAGE_WARNING_IN_SEQ) + scheduleText(sequence);
    writeKeepingColour(data::MESSAGE_WARNING_ROW, data::MESSAGE_WARNING_COLUMN, text);
    console::printTextAt(data::MESSAGE_WARNING_KEY_ROW, data::MESSAGE_WARNING_KEY_COLUMN,
                         data::MESSAGE_WARNING_KEY_TEXT);
    console::printChar(kBel);
    awaitWarningKey(text);
    clearWarningRows();
}

// The screen shows the whole text, while the record gets it only up to and including the first
// full stop.
void warnMissingGraphic(int number) {
    clearWorkArea();
    colourRows(20, 22);
    const std::string text = std::string(data::GRAPHIC_WARNING_TEXT) + threeDigits(number) +
                             std::string(data::GRAPHIC_WARNING_TAIL);
    console::printTextAt(data::GRAPHIC_WARNING_ROW, data::GRAPHIC_WARNING_COLUMN, text);
    console::printChar(kBel);
    awaitWarningKey(text.substr(0, text.find('.') + 1));
}

// Unexpected means the exchange worked but the reply was not "OK"; Failed means no usable reply
// came, and callers then give up the update.
enum class Load { Ok, Unexpected, Failed };

// sendFrame, the final reply and its beep.
Load sendBuiltFrame() {
    // Sends whatever transmission.frame holds, so the caller must have built its frame
    // successfully just before. Messages and sequences carry on after Unexpected, while the
    // graphic pass stops loading there.
    if (!sendFrame(transmission.frame)) return Load::Failed;
    const std::optional<SignReply> reply = readReply();
    if (!reply) return Load::Failed;
    console::beepAndFlush();
    logLine(reply->text());
    if (finalReplyOk(*reply)) return Load::Ok;
    showUnexpectedReply(*reply);
    return Load::Unexpected;
}

// Splits a table index into the first entry of its page and the row within it. If a page held 20
// entries, place 47 would give pageTop 40 and pageRow 7.
void selectInMessageDirectory(std::size_t place) {
    store::directoryCursor.pageTop =
        static_cast<std::uint16_t>(place / store::kEntriesPerPage * store::kEntriesPerPage);
    store::directoryCursor.pageRow = static_cast<std::uint16_t>(place % store::kEntriesPerPage);
}

bool loadMessage(std::size_t place) {
    // Set before anything is sent, so a message named by several sequences is tried once per
    // update, even when its record is damaged or the sign's reply is unexpected.
    transmission.messageSent[place] = kFlagSet;
    const store::DirectoryEntry& e = store::messageTable.entries[place];
    const std::string name(store::entryBaseName(e).substr(0, 8));
    transmission.record.neededMessages.push_back(name);
    progress(std::string(data::LOADING_MESSAGE_TEXT) + "\"" + name + "\"");
    const std::vector<std::uint8_t> record = messageRecordBytes(e);
    // Graphics are marked before the frame is built, so the references of a message that cannot be
    // sent still count as needed in graphicPass.
    markPictureReferences(record, transmission.graphicNeeded);
    if (!buildMessageFrame(transmission.frame, frameHeader(e), record)) {
        transmission.record.warnings.push_back("MESSAGE \"" + name + "\" NOT SENT: RECORD DAMAGED");
        // True means only that the link still works, so the caller goes on with the next message.
        return true;
    }
    const Load l = sendBuiltFrame();
    if (l == Load::Failed) return false;
    transmission.record.loadedMessages.push_back(name);
    return true;
}

bool loadSequence(const store::DirectoryEntry& sequence) {
    progress(data::LOADING_SEQUENCE_TEXT);
    transmission.record.neededSequences.emplace_back(store::entryFileName(sequence));
    const std::vector<std::uint8_t> record = sequenceRecordBytes(sequence);
    if (!buildSequenceFrame(transmission.frame, frameHeader(sequence), record, false)) return true;
    if (sendBuiltFrame() == Load::Failed) return false;
    transmission.record.loadedSequences.emplace_back(store::entryFileName(sequence));
    return true;
}

// Characters 10 and 11 of the entry name are the sign's two digits. They are compared with the
// number setLinkSignNumber stored, which must therefore be set before the update starts.
bool belongsToSign(const store::DirectoryEntry& e) {
    return store::entryInUse(e) && e.name[10] == transmission.signNumber[0] &&
           e.name[11] == transmission.signNumber[1];
}

// Step 3: the sign's sequences with their messages; true when all exchanges went through.
bool sendSequences(bool& anySequence) {
    for (const store::DirectoryEntry& sequence : store::sequenceTable.entries) {
        if (!belongsToSign(sequence)) continue;
        // The sign's messages are cleared once, just before the first sequence is handled. When
        // the sign has no sequence here, MC_COMMAND is not sent at all.
        if (!anySequence) {
            anySequence = true;
            progress(data::CLEARING_MESSAGES_TEXT);
            if (!sendCommand(MC_COMMAND)) return false;
            console::beepAndFlush();
        }
        // The messages a sequence names go out before the sequence itself. A name without a
        // directory entry is warned about and skipped, and the sequence is still sent.
        for (const std::string& name : sequenceNames(sequenceRecordBytes(sequence))) {
            const std::optional<std::size_t> place = findMessage(name);
            if (!place) {
                warnMissingMessage(name, sequence);
                continue;
            }
            // The directory cursor follows each message found, including one that was already sent
            // and is skipped on the next line.
            selectInMessageDirectory(*place);
            if (isSet(transmission.messageSent[*place])) continue;
            if (!loadMessage(*place)) return false;
        }
        if (!loadSequence(sequence)) return false;
    }
    return true;
}

// Step 4: neither exchange can end the link.
void activateSequenceChecker() {
    progress(data::ACTIVATING_CHECKER_TEXT);
    flushReceive();
    pauseLink();
    const std::optional<SignReply> ci = sendCommand(CI_COMMAND);
    // Up to 14 bytes of the CI reply are sent back in the CL command. The field is always 14 long:
    // a 10-byte reply gains four blanks, and a missing reply gives 14 blanks.
    std::string clock = ci ? std::string(ci->bytes.substr(0, 14)) : std::string();
    clock.resize(14, ' ');
    sendCommand("CL " + clock + "\r");
    console::beepAndFlush();
}

bool readSignGraphicTable() {
    progress(data::VERIFYING_GRAPHICS_TEXT);
    console::beepAndFlush();
    // Bytes left over from earlier exchanges are dropped first, so that they are not read as the
    // start of the graphic table.
    flushReceive();
    pauseLink();
    const std::optional<SignReply> gi = sendCommand(GI_COMMAND);
    if (!gi) return false;
    console::beepAndFlush();
    // graphicPass compares the local graphics with these stamps, so this must have succeeded
    // before it runs.
    transmission.signGraphicStamps = parseGraphicTable(gi->text());
    return true;
}

bool clearSignGraphic(int number) {
    progress(std::string(data::CLEARING_GRAPHIC_TEXT) + threeDigits(number));
    if (!sendCommand(clearGraphicCommand(number))) return false;
    console::beepAndFlush();
    transmission.record.clearedGraphics.push_back(number);
    return true;
}

// The graphics after graphic k + 100 that the sign should hold, when the pass ends early.
void noteNeededGraphicsAfter(int k) {
    // k counts from 1, so k = 5 starts at slot 5, which is graphic 106. Graphics up to k are left
    // out because graphicPass has already recorded them.
    for (int later = k + 1; later <= static_cast<int>(store::kGraphicEntries); ++later) {
        const auto slot = static_cast<std::size_t>(later - 1);
        if (store::graphicTable.entries[slot].header[0] == '*' &&
            isSet(transmission.graphicNeeded[slot]))
            transmission.record.neededGraphics.push_back(kFirstUserGraphic - 1 + later);
    }
}

// Step 6; false when an exchange failed.
bool graphicPass() {
    // Each slot is settled by two questions: is the graphic defined here, and did a message refer
    // to it? Defined and needed means load it unless the sign's copy matches; in every other case
    // a copy in the sign is cleared.
    for (int k = 1; k <= static_cast<int>(store::kGraphicEntries); ++k) {
        const auto slot = static_cast<std::size_t>(k - 1);
        const int number = kFirstUserGraphic - 1 + k;
        const store::GraphicEntry& g = store::graphicTable.entries[slot];
        const bool defined = g.header[0] == '*';
        const bool needed = isSet(transmission.graphicNeeded[slot]);
        const GraphicStamp& inSign = transmission.signGraphicStamps[slot];
        const std::span<const std::uint8_t, 33> header(g.header);
        if (defined && needed) {
            transmission.record.neededGraphics.push_back(number);
            // An equal stamp means the sign already holds this version, so the transfer is
            // skipped. The graphic counts as needed but not as loaded.
            if (graphicPresent(inSign) && inSign == graphicStamp(header)) continue;
            progress(std::string(data::LOADING_GRAPHIC_TEXT) + threeDigits(number));
            if (!buildGraphicFrame(transmission.frame, number, header, graphicColumns(g))) {
                transmission.record.warnings.push_back("PIX " + threeDigits(number) +
                                                       " NOT SENT: RECORD DAMAGED");
                // Moving on here leaves whatever the sign holds under this number untouched.
                continue;
            }
            const Load l = sendBuiltFrame();
            if (l == Load::Failed) return false;
            if (l == Load::Unexpected) {  // the graphic pass ends here
                // The remaining graphics are not sent, but those that are needed are still
                // recorded, so neededGraphics stays complete. The result is true because the link
                // itself did not fail.
                noteNeededGraphicsAfter(k);
                return true;
            }
            transmission.record.loadedGraphics.push_back(number);
            continue;
        }
        // Here a needed graphic is one with no definition in the table. After the warning, the
        // sign's own copy under that number is cleared as well.
        if (needed) warnMissingGraphic(number);
        if (graphicPresent(inSign) && !clearSignGraphic(number)) return false;
    }
    return true;
}

}  // namespace

void setLinkSignNumber(int sign) {
    // On a direct link the argument is ignored: the port in use decides, the primary one being
    // sign 1 and any other sign 2.
    if (directLink()) sign = config::configuration.portBase == primaryPort ? 1 : 2;
    // Two digits with a leading zero, the form belongsToSign compares: 7 gives "07".
    transmission.signNumber = {static_cast<char>('0' + sign / 10 % 10),
                               static_cast<char>('0' + sign % 10)};
}

// Numbers count only between "[" and "]", and any non-digit ends one. "[101,105]" sets needed[0]
// and needed[4]; the same digits outside brackets set nothing. Flags are only ever set here, so
// marks add up over several records.
void markPictureReferences(std::span<const std::uint8_t> record,
                           std::array<FlagByte, store::kGraphicEntries>& needed) {
    bool inReference = false, inNumber = false;
    int number = 0;
    auto endNumber = [&] {
        // Only 101 to 200 are user graphics, which keeps the index between 0 and 99.
        if (inNumber && number >= kFirstUserGraphic && number < kFirstUserGraphic + 100)
            needed[static_cast<std::size_t>(number - kFirstUserGraphic)] = kFlagSet;
        inNumber = false;
        number = 0;
    };
    for (std::uint8_t b : record) {
        if (!inReference) {
            inReference = b == '[';
            continue;
        }
        if (b >= '0' && b <= '9') {
            inNumber = true;
            // The cap stops a long run of digits from overflowing the int, and 10000 lies outside
            // the accepted range, so such a run marks nothing.
            number = std::min(number * 10 + (b - '0'), 10000);
            continue;
        }
        endNumber();
        if (b == ']') inReference = false;
    }
}

bool updateSignData() {
    // The record and both flag arrays start afresh, since leftovers from an earlier update would
    // suppress messages or keep graphics that are no longer used.
    transmission.record = UpdateRecord{};
    if (directLink()) {
        flushReceive();
        syncDirect();
        pauseLink();
    }
    transmission.messageSent.fill(kFlagClear);
    transmission.graphicNeeded.fill(kFlagClear);

    progress(data::CLEARING_SEQUENCES_TEXT);
    if (!sendCommand(SC_COMMAND)) return false;
    console::beepAndFlush();

    bool anySequence = false;
    if (!sendSequences(anySequence)) return false;
    if (anySequence) activateSequenceChecker();

    // The graphics come last because loadMessage collects the marks graphicPass works from. With
    // no sequence for the sign nothing is marked, so every user graphic the sign reports is
    // cleared.
    if (!readSignGraphicTable()) return false;
    if (!graphicPass()) return false;
    clearWorkArea();
    return true;
}

}  // namespace gm::comm
