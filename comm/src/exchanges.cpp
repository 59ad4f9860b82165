// The exchanges with a sign: a command and its reply, the wake-up, the end of the link.

#include "comm/protocol.h"
#include "comm_texts/comm_texts.h"
#include "console/console.h"
#include "link_wait.h"

namespace gm::comm {

// Empty covers three cases the caller cannot tell apart: Escape, a wait that ran out, and a reply
// ending in NAK. Other keys merely count as activity.
std::optional<SignReply> readReply() {
    LinkWait wait;
    ReplyReader reader;
    for (;;) {
        switch (takeWaitingKey()) {
            case WaitingKey::Escape: return std::nullopt;
            case WaitingKey::Other: wait.activity(); break;
            case WaitingKey::None: break;
        }
        if (wait.expired()) return std::nullopt;
        std::optional<std::uint8_t> byte = receiveByte();
        if (!byte) continue;
        wait.activity();
        if (!reader.feed(*byte)) continue;
        if (reader.reply().end == ReplyEnd::Nak) return std::nullopt;
        return reader.reply();
    }
}

std::optional<SignReply> sendCommand(std::string_view bytes) {
    for (char c : bytes) sendByte(static_cast<std::uint8_t>(c));
    return readReply();
}

bool wakeSign() {
    pauseLink();
    pauseLink();
    // Flushed after the pauses and directly before BS, so leftover bytes are not read as the
    // answer to it.
    flushReceive();
    sendByte(BS);
    return readReply().has_value();
}

void endLink() {
    console::setCursor(17, 20);
    console::printText(data::TERMINATING_LINK_TEXT);
    flushReceive();
    pauseLink();
    // Sent byte by byte instead of through sendCommand, because no reply is awaited once the link
    // ends.
    for (char c : GO_COMMAND) sendByte(static_cast<std::uint8_t>(c));
}

}  // namespace gm::comm
