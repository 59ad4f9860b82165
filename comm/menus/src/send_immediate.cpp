// Send immediate: one message (from the editor's review) or one sequence (from the sequence
// directory) sent on its own link, with the transmission screen and its retry question.

#include <optional>
#include <string>

#include "comm/link.h"
#include "comm/protocol.h"
#include "comm/sign_directory.h"
#include "comm/transmission.h"
#include "console/console.h"
#include "console/program_state.h"
#include "data/comm_menus.h"
#include "menu_steps.h"
#include "platform/pc.h"
#include "record_reading.h"

namespace gm::comm {

namespace {

// Sends one prepared frame to one sign, repeating the attempt as long as the operator asks. The
// public functions build transmission.immediateFrame once, then transmit loops over painting the
// screen, settling the sign, one attempt and the retry question. An attempt checks the sign, calls
// and wakes it, sends the frame and waits for the reply. transmission.callLeftUp carries a modem
// call that is still connected from one attempt, or one send, to the next call.
enum class Kind { Message, Sequence };
enum class Attempt { Done, Retry, Leave };

// The colour select register of the CGA.
constexpr std::uint16_t kColourSelectPort = 0x3D9;

void colourCells(std::uint8_t row, std::uint8_t column, int cells, std::uint8_t attribute) {
    console::setCursor(row, column);
    bios::writeCharAttr(' ', attribute, cells, 0);
}

void paintTransmissionScreen(Kind kind) {
    console::setTextMode();
    showVideoPage(0);
    pc::out(kColourSelectPort, 0x10);
    colourCells(1, 0, 80, 0x02);
    colourCells(5, 0, 80, 0x04);
    colourCells(3, 0, 41, 0x06);
    colourCells(3, 41, 2, 0x03);
    console::printTextAt(data::TRANSMISSION_TITLE_ROW, data::TRANSMISSION_TITLE_COLUMN,
                         kind == Kind::Message ? data::MESSAGE_TRANSMISSION_TITLE
                                               : data::SEQUENCE_TRANSMISSION_TITLE);
    console::hideCursor();
}

void note(std::string_view text) {
    console::printTextAt(data::TRANSMISSION_NOTE_ROW, data::TRANSMISSION_NOTE_COLUMN, text);
    console::hideCursor();
}

bool validSign(int sign) {
    // A direct link reaches sign 1, and sign 2 only with a second port configured; a modem reaches
    // the directory's twenty. This check comes before the directory is indexed.
    if (directLink()) return sign == 1 || (sign == 2 && secondaryPort != 0);
    return sign >= 1 && sign <= 20;
}

// Steps 4 to 8 of one attempt.
Attempt attempt(Kind kind, int sign) {
    if (!validSign(sign)) {
        note(data::INVALID_SIGN_NUMBER_TEXT);
        console::beepAndFlush();
        return Attempt::Retry;
    }
    if (directLink()) {
        selectDirectPort(sign);
    } else if (dialableNumber(signDirectory.entry(sign)).empty()) {
        note(data::NO_PHONE_NUMBER_TEXT);
        console::beepAndFlush();
        return Attempt::Retry;
    }
    note(std::string(data::CALLING_SIGN_TEXT) + signNumberText(sign));
    // The line must be free before connectSign dials, and an earlier attempt may have left its
    // call connected.
    hangUpLeftOverCall();
    const SignNumberEntry& entry = signDirectory.entry(sign);
    // Clears what an earlier attempt left, so that the fault looked at after a failure belongs to
    // this one.
    clearLinkFault();
    const ConnectResult call = connectSign(std::string_view(entry.data(), entry.size()));
    if (!call.connected) {
        showConnectFailure(call.code);
        return Attempt::Retry;
    }
    // Set as soon as the modem is connected, before anything can fail, so that whichever way the
    // attempt ends the next call knows to hang up first.
    if (!directLink()) transmission.callLeftUp = true;
    bool sent = wakeSign();
    if (sent) {
        // The flush comes after the pause, so bytes that arrive during the pause are dropped too
        // and cannot be taken for a reply.
        pauseLink();
        flushReceive();
    }
    if (sent && kind == Kind::Sequence) {
        note(data::CLEARING_SEQUENCES_TEXT);
        sent = sendCommand(SC_COMMAND).has_value();
    }
    std::optional<SignReply> reply;
    // The reply is awaited only when the frame went out, and a missing reply counts as a failure.
    // Past the check below, `reply` therefore holds a value.
    if (sent) sent = sendFrame(transmission.immediateFrame) && (reply = readReply()).has_value();
    if (!sent) {
        // A line that is down or gone quiet is no use to a retry: the call ends here.
        if (lastLinkFault() && faultEndsFrame(*lastLinkFault())) hangUpLeftOverCall();
        note(data::LINK_FAILURE_TEXT);
        return Attempt::Retry;
    }
    console::beepAndFlush();
    // Only the start of the reply is compared, so "OK" with more text after it passes. Any other
    // reply is shown, but the attempt still counts as done, since the sign did answer.
    if (reply->bytes.rfind("OK", 0) != 0) showSignText(*reply);
    endLink();
    return Attempt::Done;
}

// Step 9: F9 again, or ESC (which ends the link with "GO").
bool retryWanted() {
    console::printTextAt(data::RETRY_ROW, data::RETRY_COLUMN, data::RETRY_QUESTION);
    console::hideCursor();
    for (;;) {
        const std::uint16_t key = console::readKey();
        if (key == console::Key::F9) return true;
        if (console::charOf(key) == console::Char::Esc) {
            endLink();
            return false;
        }
        console::beepAndFlush();
    }
}

// A message asks for its sign on each round, so a retry can go to another one, and ESC or an empty
// answer leaves. A sequence keeps the sign from its name. The frame is not rebuilt between rounds.
void transmit(Kind kind, std::optional<int> fixedSign) {
    for (;;) {
        paintTransmissionScreen(kind);
        std::optional<int> sign = fixedSign;
        if (kind == Kind::Message) {
            sign = askSignNumber();
            if (!sign) return;
        }
        if (attempt(kind, *sign) == Attempt::Done) return;
        if (!retryWanted()) return;
    }
}

int sequenceSign(const store::DirectoryEntry& e) {
    // The two digits follow the "S" of the extension: "$ON_0700.S12" has '1' and '2' at 10 and 11
    // and gives 12. Anything but digits gives 0, which validSign refuses.
    const char a = e.name[10], b = e.name[11];
    if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
    return (a - '0') * 10 + (b - '0');
}

}  // namespace

void hangUpLeftOverCall() {
    if (!transmission.callLeftUp) return;
    // The flag is dropped first, so a second call does nothing; on a direct link there is no modem
    // to hang up.
    transmission.callLeftUp = false;
    if (!directLink()) hangUp();
}

void sendMessageNow(const store::DirectoryEntry& message) {
    console::printText(data::LOADING_MESSAGE_TEXT);
    // The frame is built before the screen changes, so a message that cannot be framed ends in a
    // beep without any call.
    if (!buildMessageFrame(transmission.immediateFrame, frameHeader(message),
                           messageRecordBytes(message))) {
        console::beepAndFlush();
        return;
    }
    transmit(Kind::Message, std::nullopt);
}

bool sendSequenceNow(store::DirectoryEntry& sequence) {
    // The last argument asks for the immediate form of the frame.
    if (!buildSequenceFrame(transmission.immediateFrame, frameHeader(sequence),
                            sequenceRecordBytes(sequence), true)) {
        console::beepAndFlush();
        return true;
    }
    transmit(Kind::Sequence, sequenceSign(sequence));
    return true;
}

}  // namespace gm::comm
