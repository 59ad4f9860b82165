// Grouping a port's bytes into the units a person reads: command lines, result codes, blocks,
// replies. The station speaks first and waits for each answer, so a byte in one direction ends
// whatever was half read in the other.

#include "trace/trace_decoder.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

#include "trace/trace_format.h"
#include "wire/sign_protocol.h"

namespace gm::trace {

namespace {

using namespace wire;

// The view points into the vector's own storage, so callers build their decoded strings from it
// before they clear the unit.
std::string_view text(const std::vector<std::uint8_t>& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

std::string hex4(unsigned value) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", value & 0xFFFF);
    return buf;
}

// Returns null for a character outside 0 to 8. receiveResult tests for that and then shows the
// word as verbose text.
const char* numericResult(char code) {
    switch (code) {
        case '0': return "OK";
        case '1': return "CONNECT";
        case '2': return "RING";
        case '3': return "NO CARRIER";
        case '4': return "ERROR";
        case '5': return "CONNECT 1200";
        case '6': return "NO DIALTONE";
        case '7': return "BUSY";
        case '8': return "NO ANSWER";
        default: return nullptr;
    }
}

bool startsWithAt(std::string_view s) {
    return s.size() >= 2 && (s[0] == 'A' || s[0] == 'a') && (s[1] == 'T' || s[1] == 't');
}

}  // namespace

// Copies the unit's bytes and leaves the unit as it was, so each caller has to clear it after
// emitting. The line carries the time of the unit's first byte.
TraceLine PortDecoder::line(const char* direction, const Unit& unit, std::string decoding) const {
    return TraceLine{unit.at, port_, direction, std::move(decoding), unit.bytes};
}

// Every finished line passes through here. Pending overruns are reported first, so the loss stands
// ahead of the line that followed it. During a load frame lines collect in frameLines_, and
// endFrame moves them to out_.
void PortDecoder::emit(TraceLine l) {
    if (overruns_ && l.decoding.rfind("overrun", 0) != 0) reportOverruns();
    if (inFrame_)
        frameLines_.push_back(std::move(l));
    else
        out_.push_back(std::move(l));
}

std::vector<TraceLine> PortDecoder::take() {
    // A line is complete at its last byte but stamped with its first, and lost bytes are counted
    // only when the next line comes: what completes later may have begun earlier. Lines wait for
    // whatever is still being read that began before them, and go out in the order they began.
    std::stable_sort(out_.begin(), out_.end(),
                     [](const TraceLine& a, const TraceLine& b) { return a.at < b.at; });
    // With nothing half read or pending this stays at the maximum and every line goes out. If a
    // command began at 5 ms and is still being typed, a line stamped 7 ms stays in out_ for a
    // later call, while one stamped 5 ms or earlier goes.
    platform::Nanos until = platform::Nanos::max();
    if (!tx_.empty()) until = std::min(until, tx_.at);
    if (!rx_.empty()) until = std::min(until, rx_.at);
    if (overruns_) until = std::min(until, firstOverrun_);
    if (!frameLines_.empty()) until = std::min(until, frameLines_.front().at);
    auto held = std::find_if(out_.begin(), out_.end(),
                             [until](const TraceLine& l) { return l.at > until; });
    std::vector<TraceLine> lines(std::make_move_iterator(out_.begin()),
                                 std::make_move_iterator(held));
    out_.erase(out_.begin(), held);
    return lines;
}

// --- Station to sign
// ------------------------------------------------------------------------------

void PortDecoder::transmit(std::uint8_t byte, platform::Nanos at) {
    // A modem answers (and echoes) while the station types: only signs wait their turn.
    if (!rx_.empty() && !modemCommandMode_) endReceiveUnit(false);
    if (inFrame_) return transmitInFrame(byte, at);
    if (tx_.empty()) tx_.at = at;
    // These bytes stand alone only at the start of a unit. Inside a command they are collected
    // like any other byte.
    if (tx_.empty() && (byte == SYN || byte == BS)) {
        tx_.bytes.push_back(byte);
        emit(line("TX", tx_, byte == SYN ? "SYN" : "BS (wake-up)"));
        tx_.bytes.clear();
        return;
    }
    // The opening byte is handed on because it is also the first byte of the block. The counters
    // restart here, so NAKs of an earlier frame do not count against this one.
    if (tx_.empty() && (byte == STX || byte == SOH)) {
        inFrame_ = true;
        frameType_.clear();
        naks_ = highestBlock_ = lastBlock_ = 0;
        return transmitInFrame(byte, at);
    }
    tx_.bytes.push_back(byte);
    if (byte == CR) endTransmitUnit();
}

// Reached at a CR, but also when something else cuts the unit short. "AI" with its CR is three
// bytes and is shown as a command; a shorter unit, or one without a final CR, is labelled data.
void PortDecoder::endTransmitUnit() {
    if (tx_.empty()) return;
    std::string_view t = text(tx_.bytes);
    std::string shown = readableBytes(t);
    if (startsWithAt(t)) {
        modemCommandMode_ = modemSeen_ = true;
        emit(line("TX", tx_, "modem command " + shown));
    } else if (modemCommandMode_ && t == "+++") {
        emit(line("TX", tx_, "+++ (escape to command mode)"));
    } else if (t.size() >= 3 && t.back() == '\r') {
        emit(line("TX", tx_, shown));
    } else {
        emit(line("TX", tx_, "data " + shown));
    }
    tx_.bytes.clear();
}

// An empty tx_ means we are between blocks, the only place where EOT or a foreign byte has a
// meaning of its own. Within a block the length alone decides, so a payload byte equal to EOT or
// STX does not end it.
void PortDecoder::transmitInFrame(std::uint8_t byte, platform::Nanos at) {
    if (tx_.empty()) {
        tx_.at = at;
        if (byte == EOT) {
            tx_.bytes.push_back(byte);
            emit(line("TX", tx_,
                      "EOT (end of " + (frameType_.empty() ? std::string("frame") : frameType_) +
                          " frame)"));
            tx_.bytes.clear();
            return endFrame(true);
        }
        if (byte != SOH && byte != STX) {
            // Not a block: the frame was given up.
            endFrame(false);
            // endFrame has cleared inFrame_, so transmit treats this byte as the start of a new
            // unit and does not come back here.
            return transmit(byte, at);
        }
    }
    tx_.bytes.push_back(byte);
    // The STX belongs to the frame, not the block. A block with STX in front is complete at 134
    // collected bytes, any other at 133.
    std::size_t size = tx_.bytes.size() - (tx_.bytes[0] == STX ? 1 : 0);
    if (tx_.bytes[0] == STX && tx_.bytes.size() == 1) return;
    if (size == BLOCK_SIZE) endBlock();
}

// Layout from b: SOH, number, complement, 128 payload bytes from b[3], then the sum at b[131], low
// byte first. Sum bytes 34 12 therefore read as 1234 hex.
void PortDecoder::endBlock() {
    std::size_t from = tx_.bytes[0] == STX ? 1 : 0;
    const std::uint8_t* b = tx_.bytes.data() + from;
    int number = b[1];
    // The first two payload bytes of block 1 name the frame. Once set the name stays, even if
    // block 1 is sent again.
    if (number == 1 && frameType_.empty())
        frameType_ = std::string(reinterpret_cast<const char*>(b + 3), 2);
    highestBlock_ = std::max(highestBlock_, number);
    unsigned sum = 0;
    // The sum covers SOH, number, complement and payload, 131 bytes in all, but not the two sum
    // bytes.
    for (std::size_t i = 0; i < 131; ++i) sum += b[i];
    unsigned sent = b[131] | b[132] << 8;
    std::string d = from ? "STX, " : "";
    // The total is unknown until the frame ends, so the byte 01 holds its place for endFrame to
    // replace. readableBytes spells out control bytes, so a frame type cannot bring in a second
    // such mark ahead of it.
    d += readableBytes(frameType_) + " block " + std::to_string(number) + " of \x01, sum " +
         hex4(sent);
    // A block sent again after its NAK says so, with the frame's count of tries so far.
    if (number == lastBlock_) d += ", again (retry " + std::to_string(naks_) + " of 10)";
    lastBlock_ = number;
    // Number and complement add up to FF hex: block 1 carries FE, block 5 carries FA.
    if (b[2] != static_cast<std::uint8_t>(0xFF - number)) d += " (bad complement)";
    if ((sum & 0xFFFF) != sent) d += " (bad sum, should be " + hex4(sum) + ")";
    blockLines_.push_back(frameLines_.size());
    emit(line("TX", tx_, d));
    tx_.bytes.clear();
}

// A frame ended by EOT gives its highest block number as the total. One that was given up shows
// "?", since how many blocks were to come is not known.
void PortDecoder::endFrame(bool completed) {
    std::string total = completed ? std::to_string(highestBlock_) : "?";
    for (std::size_t i : blockLines_) {
        std::string& d = frameLines_[i].decoding;
        std::size_t mark = d.find('\x01');
        if (mark != std::string::npos) d.replace(mark, 1, total);
    }
    // Cleared before the leftover bytes of a cut-off block are emitted below, so that their line
    // goes to out_ and not into frameLines_.
    inFrame_ = false;
    for (TraceLine& l : frameLines_) out_.push_back(std::move(l));
    frameLines_.clear();
    blockLines_.clear();
    if (!tx_.empty()) endTransmitUnit();
}

// --- Sign (or modem) to station
// -------------------------------------------------------------------

void PortDecoder::receive(std::uint8_t byte, platform::Nanos at) {
    // A modem's echo of a command line comes while it is typed, from its first "A".
    bool typingCommand = !tx_.empty() && (tx_.bytes[0] == 'A' || tx_.bytes[0] == 'a');
    // Sign commands such as AI also begin with "A", but their CR empties tx_, so a reply to the
    // finished command does not match.
    if (typingCommand) modemCommandMode_ = modemSeen_ = true;
    // Within a frame an incoming byte leaves the half-sent block alone, because blocks are
    // delimited by length.
    if (!tx_.empty() && !inFrame_ && !modemCommandMode_) endTransmitUnit();
    if (modemCommandMode_) return receiveResult(byte, at);
    if (rx_.empty()) rx_.at = at;
    rx_.bytes.push_back(byte);
    if (rxAfterBel_) {
        if (byte == CR) endReceiveUnit(true);
        return;
    }
    if (byte == BEL) {
        rxAfterBel_ = true;
        return;
    }
    // ACK and NAK end the unit even after other bytes, which are then shown before them. SYN
    // counts only as the first byte. Once a BEL has come, only CR ends the unit.
    if (byte == ACK || byte == NAK || (byte == SYN && rx_.bytes.size() == 1)) endReceiveUnit(true);
}

void PortDecoder::receiveResult(std::uint8_t byte, platform::Nanos at) {
    if (rx_.empty()) rx_.at = at;
    rx_.bytes.push_back(byte);
    // Numeric results end at their CR; verbose ones come as CR LF text CR LF and end at the LF.
    std::string_view t = text(rx_.bytes);
    bool verbose = t[0] == static_cast<char>(CR) || t[0] == static_cast<char>(LF);
    std::size_t first = t.find_first_not_of("\r\n");
    if (first == std::string_view::npos) return;
    if (verbose ? byte != LF : byte != CR) return;
    std::size_t last = t.find_last_not_of("\r\n");
    // For CR LF "OK" CR LF the text ends at index 3 of 6 bytes, and 3 + 3 = 6 shows that exactly
    // CR LF follows it.
    if (verbose && (last + 3 != t.size() || t[last + 1] != static_cast<char>(CR))) return;
    std::string_view words = t.substr(first, last + 1 - first);
    std::string d;
    if (words.size() == 1 && numericResult(words[0])) {
        d = "result " + std::string(words) + " (" + numericResult(words[0]) + ")";
    } else if (startsWithAt(words)) {
        d = "echo " + readableBytes(words);
    } else {
        d = "result " + readableBytes(words);
    }
    // After a connect the far end is the sign, so later bytes are read by the sign's rules in
    // receive.
    if (words == "1" || words == "5" || words.substr(0, 7) == "CONNECT") modemCommandMode_ = false;
    emit(line("RX", rx_, d));
    rx_.bytes.clear();
}

// An incomplete unit is tested first, so a text reply cut off after its BEL is still shown as
// having no end.
void PortDecoder::endReceiveUnit(bool complete) {
    if (rx_.empty()) return;
    std::string_view t = text(rx_.bytes);
    std::string d;
    if (!complete) {
        d = (modemCommandMode_ ? "modem " : "") + std::string("bytes ") + readableBytes(t) +
            " (no end)";
    } else if (rxAfterBel_) {
        std::size_t bel = t.find(static_cast<char>(BEL));
        d = "text \"" + readableBytes(t.substr(0, bel)) + "\"" + readableBytes(t.substr(bel));
    } else if (t.back() == static_cast<char>(SYN)) {
        d = "SYN";
    } else {
        std::string before =
            t.size() > 1 ? readableBytes(t.substr(0, t.size() - 1)) + " then " : "";
        if (t.back() == static_cast<char>(ACK)) {
            d = before + "ACK";
        } else {
            d = before + "NAK";
            if (inFrame_) {
                ++naks_;
                // The ninth NAK reads "retry 9 of 10" and the tenth reports the failure. The count
                // runs over the whole frame, and an ACK does not reset it.
                d += static_cast<std::size_t>(naks_) < MAX_NAKS
                         ? " (retry " + std::to_string(naks_) + " of 10)"
                         : " (10 of 10: the frame fails)";
            }
        }
    }
    rxAfterBel_ = false;
    emit(line("RX", rx_, d));
    rx_.bytes.clear();
}

// --- Line events ------------------------------------------------------------------------------

void PortDecoder::overrun(platform::Nanos at) {
    // Only the first loss sets the time. Later ones add to the count until the next line reports
    // them together.
    if (overruns_++ == 0) firstOverrun_ = at;
}

void PortDecoder::reportOverruns() {
    if (overruns_ == 0) return;
    int lost = overruns_;
    // Zeroed before emitting, because emit calls back here while the count is not zero.
    overruns_ = 0;
    emit(TraceLine{firstOverrun_,
                   port_,
                   "RX",
                   "overrun: " + std::to_string(lost) + (lost == 1 ? " byte" : " bytes") +
                       " lost (the station had not read the one before)",
                   {}});
}

void PortDecoder::controlLines(bool dtr, bool rts, platform::Nanos at) {
    // dtr_ is empty until the first report, so that one gives a line whatever its value. A change
    // of RTS alone gives none.
    if (dtr_ == dtr) return;
    // dtr_ alone asks whether a state is known, not whether DTR is on. As the states differ here,
    // a known one must have been on.
    if (dtr_ && !dtr) {
        // A modem hangs up on DTR off and takes commands again.
        finishUnits();
        // A port where no AT command was seen stays with the sign's rules. The half-read units are
        // ended first because their wording depends on the old mode.
        modemCommandMode_ = modemSeen_;
    }
    dtr_ = dtr;
    emit(TraceLine{at,
                   port_,
                   "--",
                   std::string("DTR ") + (dtr ? "on" : "off") + ", RTS " + (rts ? "on" : "off"),
                   {}});
}

// Capitals mean the line is on, a minus and small letters that it is off: B0 hex gives "CTS DSR
// -ri DCD". The low four bits are ignored.
void PortDecoder::modemLines(std::uint8_t lines, platform::Nanos at) {
    std::string d = "modem lines:";
    d += lines & 0x10 ? " CTS" : " -cts";
    d += lines & 0x20 ? " DSR" : " -dsr";
    d += lines & 0x40 ? " RI" : " -ri";
    d += lines & 0x80 ? " DCD" : " -dcd";
    emit(TraceLine{at, port_, "--", d, {}});
}

void PortDecoder::notice(const std::string& text, platform::Nanos at) {
    emit(TraceLine{at, port_, "--", "notice: " + text, {}});
}

// The frame goes first, so that the lines after it land in out_. Overruns come last, to report
// losses that no later line has brought out.
void PortDecoder::finishUnits() {
    if (inFrame_) endFrame(false);
    endTransmitUnit();
    endReceiveUnit(false);
    reportOverruns();
}

// The lines are only queued here; take must be called afterwards to collect them, and then holds
// nothing back.
void PortDecoder::finish() {
    finishUnits();
}

}  // namespace gm::trace
