/*
 * Runs the sign's end of one connection. Each byte from the station enters through receive, which
 * hands it to the frame reader while a frame is open and to the command line otherwise. A
 * completed frame is stored in the sign's memory, a completed line is parsed and run, and the
 * answers go out through the SignLine. The faults in the network's settings (silence, refusals,
 * babble, noise, delay) are applied along the way. One timer, blockDeadline_, limits the wait
 * inside a block; the owner must call advance for it to run out while no bytes come.
 */
#include "sign/virtual_sign.h"

#include "sign/sign_replies.h"
#include "wire/sign_protocol.h"

namespace gm::sign {

using platform::Nanos;

// The noise generator starts from a constant, so its bytes repeat from one session to the next.
SignSession::SignSession(VirtualSign& sign, VirtualSignNetwork& network, SignLine& line)
    : sign_(sign), network_(network), settings_(network.settings()), line_(line), noise_(20261224) {
    // The fault lists hold phone numbers, so a sign whose name starts with "direct-" is never
    // matched against them.
    const bool dialled = sign.name().rfind("direct-", 0) != 0;
    silent_ = dialled && numberListed(settings_.silentNumbers, sign.name());
    naksAll_ = dialled && numberListed(settings_.nakNumbers, sign.name());
    babbles_ = dialled && numberListed(settings_.babblingNumbers, sign.name());
}

void SignSession::reply(const std::string& bytes, Nanos now) {
    // The delay only moves the time stamp given to the line; nothing waits here. A setting of 250
    // ms adds 250,000,000 ns.
    Nanos at = now + Nanos{std::int64_t{settings_.slowReplyMs} * 1'000'000};
    // Babble takes the place of the reply, which is dropped: A to Z over and over until
    // kBabbleBytes are out.
    if (babbles_) {
        for (std::size_t i = 0; i < kBabbleBytes; ++i)
            line_.fromSign(static_cast<std::uint8_t>('A' + i % 26), at);
        return;
    }
    // Noise never holds the bytes the station's reader acts on, so it shows inside the reply
    // rather than ending it early.
    for (int i = 0; i < settings_.noiseBeforeReplies; ++i) {
        std::uint8_t b;
        do b = static_cast<std::uint8_t>(noise_());
        while (b == wire::ACK || b == wire::NAK || b == wire::BEL || b == wire::CR ||
               b == wire::SYN);
        line_.fromSign(b, at);
    }
    for (char c : bytes) line_.fromSign(static_cast<std::uint8_t>(c), at);
}

void SignSession::receive(std::uint8_t byte, Nanos now) {
    if (silent_) return;
    // An overdue deadline is settled before the new byte is looked at; otherwise a late byte would
    // still join the block whose time had run out.
    advance(now);
    if (inFrame_) {
        switch (frame_.feed(byte)) {
            case FrameReader::Event::None:
                // Each byte inside a block restarts the wait, so the deadline limits the gap
                // between bytes and not the length of the block.
                if (frame_.midBlock()) blockDeadline_ = now + kBlockWait;
                return;
            case FrameReader::Event::Block:
                blockDeadline_.reset();
                block(now);
                return;
            case FrameReader::Event::FrameEnd: frameEnd(now); return;
            case FrameReader::Event::NotFrame:
                // The station gave up on the frame and talks again.
                inFrame_ = false;
                // Leaving the switch lets the same byte go on to command, so the first byte of the
                // station's new talk is not lost.
                break;
        }
    }
    command(byte, now);
}

void SignSession::command(std::uint8_t byte, Nanos now) {
    // The wake-up and a frame's start count only between commands: inside a command line they
    // are line noise, and the damaged line is answered as a whole at its CR. SYN is answered
    // wherever it comes and leaves the line as it is.
    const bool betweenCommands = lineBuffer_.empty() && !lineDamaged_;
    if (byte == wire::SYN) {
        line_.fromSign(wire::SYN, now);
    } else if (byte == wire::BS && betweenCommands) {
        lineTooLong_ = false;
        acknowledge(true, now);
    } else if ((byte == wire::STX || byte == wire::SOH) && betweenCommands) {
        inFrame_ = true;
        frame_.begin();
        // Tries are counted per frame, so block numbers used again in the next frame start from
        // zero.
        tries_.clear();
        // STX only opens the frame. SOH also belongs to the first block, so the reader gets it too
        // and the wait for the rest of that block starts at once.
        if (byte == wire::SOH) frame_.feed(byte), blockDeadline_ = now + kBlockWait;
    } else if (byte == wire::CR) {
        auto cmd = lineTooLong_ || lineDamaged_ ? std::nullopt : parseSignCommand(lineBuffer_);
        lineBuffer_.clear();
        lineTooLong_ = lineDamaged_ = false;
        if (cmd)
            run(*cmd, now);
        else
            acknowledge(false, now);
    } else if (byte >= 0x20 && byte < 0x7F) {
        // Leading spaces are dropped so that the buffer stays empty and a wake-up or frame start
        // after them still counts as between commands.
        if (lineBuffer_.empty() && byte == ' ' && !lineDamaged_) return;
        // Characters past the limit are dropped but remembered in lineTooLong_, so the line is
        // refused at its CR rather than run cut short.
        if (lineBuffer_.size() < kLineLimit)
            lineBuffer_ += static_cast<char>(byte);
        else
            lineTooLong_ = true;
    } else {
        lineDamaged_ = true;  // a byte no command holds
    }
}

// Decides whether a good block is refused as a configured fault. The try is counted before any
// test. With nakFirstTries 2, tries 1 and 2 are refused and the third passes; with
// nakEveryNthBlock 3, blocks 3 and 6 are refused once each and pass when sent again.
bool SignSession::faultRefuses(int blockNumber) {
    int tries = ++tries_[blockNumber];
    if (naksAll_) return true;
    if (settings_.nakFirstTries > 0 && tries <= settings_.nakFirstTries) return true;
    return settings_.nakEveryNthBlock > 0 && blockNumber % settings_.nakEveryNthBlock == 0 &&
           tries == 1;
}

void SignSession::block(Nanos now) {
    switch (frame_.verdict()) {
        case FrameReader::Verdict::Good:
            if (faultRefuses(frame_.blockNumber())) {
                acknowledge(false, now);
            } else {
                // Only a block that is about to be acknowledged is accepted; a refused one has to
                // come again.
                frame_.accept();
                acknowledge(true, now);
            }
            break;
        // A repeated block is acknowledged without a second accept, so the station can go on and
        // the block is not taken twice.
        case FrameReader::Verdict::Repeat: acknowledge(true, now); break;
        case FrameReader::Verdict::Bad: acknowledge(false, now); break;
    }
}

void SignSession::frameEnd(Nanos now) {
    inFrame_ = false;
    if (frame_.tooLong()) return text("ERROR - FRAME LONGER THAN 92 BLOCKS.", now);
    FrameContent content = readLoadFrame(frame_.payload());
    if (!content.object) return text(content.problem, now);
    switch (sign_.memory().store(*content.object)) {
        case SignMemory::Stored::Ok: break;
        case SignMemory::Stored::TableFull: return text("ERROR - TABLE FULL.", now);
        case SignMemory::Stored::MemoryFull: return text("ERROR - MEMORY FULL.", now);
        case SignMemory::Stored::WriteFailed:
            line_.notice("virtual sign " + sign_.name() +
                         ": memory not kept: " + sign_.memory().fault());
            return text("ERROR - SIGN MEMORY FAULT.", now);
    }
    // The order matters only in that the last branch takes for granted a graphic: std::get throws
    // for another type, so a new kind of object needs its own branch before it.
    const StoredObject& o = *content.object;
    if (auto* m = std::get_if<StoredMessage>(&o))
        text("OK MESSAGE " + m->name + " STORED.", now);
    else if (auto* s = std::get_if<StoredSequence>(&o))
        sequenceStored(*s, now);
    else
        text("OK GRAPHIC " + std::to_string(std::get<StoredGraphic>(o).number) + " STORED.", now);
}

// Runs after the sequence is already in memory. For an immediate one the start time must be kept
// as well before OK is sent; if that fails the station gets the error although the sequence itself
// was stored.
void SignSession::sequenceStored(const StoredSequence& s, Nanos now) {
    SignMemory& m = sign_.memory();
    // An immediate sequence runs from now on by the sign's own clock (schedule.h).
    if (heldSequence(s).immediate &&
        !m.setImmediateSince(m.clock().at(network_.stationSeconds()))) {
        line_.notice("virtual sign " + sign_.name() + ": memory not kept: " + m.fault());
        return text("ERROR - SIGN MEMORY FAULT.", now);
    }
    text("OK SEQUENCE " + s.name.substr(0, 8) + " STORED.", now);
}

void SignSession::run(const SignCommand& c, Nanos now) {
    SignMemory& m = sign_.memory();
    using K = SignCommand::Kind;
    switch (c.kind) {
        case K::StatusInquiry:
            return text(
                statusReply(m, m.clock().at(network_.stationSeconds()), network_.signNumber(sign_)),
                now);
        case K::ClockInquiry: return text(clockReply(m, network_.stationSeconds()), now);
        case K::TextInquiry: return text(secondStatusReply(m, sign_.name()), now);
        case K::UserCountInquiry: return text(userCountReply(m), now);
        case K::SequenceTable: return text(sequenceTableReply(m), now);
        case K::MessageTable: return text(messageTableReply(m), now);
        case K::GraphicTable: return text(graphicTableReply(m), now);
        case K::SetClock: {
            // What is kept is an offset to the station's clock, not the time itself. If storing it
            // fails, && leaves the immediate sequence's start as it was.
            const SignClock set = clockSetBy(clockSeconds(c.month, c.day, c.year, c.hour, c.minute),
                                             network_.stationSeconds(), network_.clockError(sign_));
            // A CL starts the sequence checker afresh (the update ends with one): the schedule
            // rules from now on, an immediate sequence's time is over.
            return kept(m.setClock(set.offsetSeconds) && m.setImmediateSince(std::nullopt), now);
        }
        case K::TemperatureOffset: return kept(m.setTemperatureOffset(c.temperatureOffset), now);
        case K::PresetUserCount: return kept(m.setUserCount(c.userCount), now);
        case K::ClearAll: return kept(m.clearAll(), now);
        case K::ClearSequences: return kept(m.clearSequences(), now);
        case K::ClearMessages: return kept(m.clearMessages(), now);
        case K::ClearGraphics: return kept(m.clearGraphics(), now);
        case K::ClearGraphic: return kept(m.clearGraphic(c.graphicNumber), now);
        case K::EndLink: return;  // no answer is read
    }
}

// Turns the result of a memory change into the answer: the station sees only a refusal, while the
// reason goes to the line's notices.
void SignSession::kept(bool ok, Nanos now) {
    if (!ok)
        line_.notice("virtual sign " + sign_.name() +
                     ": memory not kept: " + sign_.memory().fault());
    acknowledge(ok, now);
}

void SignSession::advance(Nanos now) {
    if (blockDeadline_ && now >= *blockDeadline_) {
        // The refusal is dated at the deadline, since advance may be called later than that.
        // Clearing the deadline first makes it fire once; inFrame_ stays set, so the station can
        // send the block again in the same frame.
        Nanos at = *blockDeadline_;
        blockDeadline_.reset();
        frame_.abandonBlock();
        acknowledge(false, at);
    }
}

std::optional<Nanos> SignSession::nextEvent() const {
    // Empty when no block is being waited for; VirtualLine merges this time with its own events to
    // know when to call advance.
    return blockDeadline_;
}

}  // namespace gm::sign
