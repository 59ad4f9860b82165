// The exchanges with a sign: a command and its reply, the wake-up, the end of the link.

#include "comm/protocol.h"
#include "comm_texts/comm_texts.h"
#include "console/console.h"
#include "link_wait.h"

namespace gm::comm {

bool noCarrierResult(std::string_view bytes) {
    // Judged only once a line end has arrived: "\r\n3\r" counts, while "3" alone may be the start
    // of a longer text and "13\r" is something else.
    if (bytes.empty() || (bytes.back() != '\r' && bytes.back() != '\n')) return false;
    const std::size_t first = bytes.find_first_not_of("\r\n");
    if (first == std::string_view::npos) return false;
    const std::string_view words = bytes.substr(first, bytes.find_last_not_of("\r\n") + 1 - first);
    return words == "3" || words == "NO CARRIER";
}

std::optional<SignReply> readReply() {
    LinkWait wait;
    ReplyReader reader;
    bool afterBel = false;
    for (;;) {
        // Escape ends the wait. Any other key is taken from the buffer and ignored.
        if (takeWaitingKey() == WaitingKey::Escape) return std::nullopt;
        const LinkWait::Look look = wait.look();
        if (look.fault) return std::nullopt;
        if (!look.byte) continue;
        // Once a BEL has come, the no-carrier test is off for the rest of this reply, so a "3" in
        // the text after it is not mistaken for the modem's word.
        afterBel = afterBel || *look.byte == BEL;
        if (!reader.feed(*look.byte)) {
            // A modem that lost the carrier says so in the middle of the reply it was carrying.
            if (!afterBel && !directLink() && noCarrierResult(reader.reply().bytes)) {
                noteLinkFault(LinkFault::CarrierLost);
                return std::nullopt;
            }
            continue;
        }
        if (reader.reply().end == ReplyEnd::Nak) {
            // A NAK gives the caller the same empty result as a timeout; lastLinkFault tells them
            // apart.
            noteLinkFault(LinkFault::Nak);
            return std::nullopt;
        }
        return reader.reply();
    }
}

// Nothing is flushed here, so bytes still waiting would be read as the reply. Callers that need a
// clean start call flushReceive first.
std::optional<SignReply> sendCommand(std::string_view bytes) {
    for (char c : bytes) sendByte(static_cast<std::uint8_t>(c));
    return readReply();
}

bool wakeSign() {
    pauseLink();
    pauseLink();
    flushReceive();
    sendByte(BS);
    return readReply().has_value();
}

void endLink() {
    console::setCursor(17, 20);
    console::printText(data::TERMINATING_LINK_TEXT);
    flushReceive();
    pauseLink();
    // No reply is awaited.
    for (char c : GO_COMMAND) sendByte(static_cast<std::uint8_t>(c));
}

}  // namespace gm::comm
