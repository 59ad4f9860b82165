/*
 * Runs the modem as a state machine: command state, dialling, online, and command state with a
 * call up. The state decides whether a station byte is read as a command or passed to the far end.
 * Nothing runs on its own: the caller passes in the time, advance carries out whatever fell due,
 * and nextEvent tells when the next thing is due. Call steps, the guard time after an escape and a
 * DTR drop all go through that one path.
 */
#include "sign/hayes_modem.h"

#include "sign/modem_commands.h"

namespace gm::sign {

using platform::Nanos;

HayesModem::HayesModem(ModemPeer& peer) : peer_(peer) {}

bool HayesModem::carrier() const {
    if (regs_.dcdMode == 0) return true;
    return state_ == State::Online || state_ == State::OnlineCommand;
}

void HayesModem::emit(const std::string& bytes, Nanos at) {
    for (char c : bytes) peer_.toStation(static_cast<std::uint8_t>(c), at);
}

void HayesModem::result(ModemResult r, Nanos at) {
    emit(formatResult(r, regs_), at);
}

void HayesModem::information(const std::string& text, Nanos at) {
    emit(formatInformation(text, regs_), at);
}

void HayesModem::fromStation(std::uint8_t byte, Nanos now) {
    // Catching up comes first: a guard time that has run out moves the modem to command state, and
    // this byte must then be read as a command, not as data.
    advance(now);
    switch (state_) {
        case State::Command:
        case State::OnlineCommand:
            // Echoed before the line runs, so the end character of an E0 line is still echoed.
            if (regs_.echo) peer_.toStation(byte, now);
            switch (reader_.feed(byte, regs_.s[SReg::kCarriageReturn], regs_.s[SReg::kBackspace])) {
                case ModemCommandReader::Event::Line:
                    runLine(reader_.line(), reader_.overflowed(), now);
                    break;
                case ModemCommandReader::Event::Repeat: runLine(lastLine_, false, now); break;
                case ModemCommandReader::Event::None: break;
            }
            break;
        case State::Dialling:
            // Any character from the computer while the call is being set up abandons it.
            endCall(now, false);
            result(ModemResult::NoCarrier, now);
            break;
        case State::Online:
            watchEscape(byte, now);
            peer_.toFarEnd(byte, now);
            break;
    }
}

void HayesModem::runLine(const std::string& line, bool overflowed, Nanos now) {
    if (overflowed) {
        result(ModemResult::Error, now);
        return;
    }
    // A/ repeats this copy; a line refused for its length does not replace it. endCall resets the
    // reader that owns `line`, so `line` is not read after runCommandLine.
    lastLine_ = line;
    bool callUp = state_ == State::OnlineCommand;
    LineOutcome out = runCommandLine(line, regs_, callUp);
    for (const std::string& text : out.information) information(text, now);
    if (out.hangUpFirst && callUp) endCall(now, true);
    switch (out.action) {
        case LineAction::None:
        case LineAction::HangUp: result(out.result, now); break;
        case LineAction::Reset:
            endCall(now, true);
            // The registers change before the OK, which is therefore formatted under the factory
            // settings.
            regs_ = ModemRegisters::factory();
            result(ModemResult::Ok, now);
            break;
        case LineAction::Dial: {
            // Settings made earlier in the same line already count here. Step times are offsets:
            // for a call started at 10 s, a step at 3 s falls due at 13 s.
            DialedNumber number = readDialString(out.dialString, regs_);
            ModemPeer::Plan plan = peer_.placeCall(number.digits);
            startCall(callTimeline(plan.farEnd, plan.rings, number.length, regs_), number.digits,
                      now);
            break;
        }
        case LineAction::Answer:
            // Nobody is calling: the modem waits S7 for a carrier that never comes.
            startCall({{CallStep::Kind::Fail, regs_.seconds(SReg::kCarrierWaitS),
                        ModemResult::NoCarrier}},
                      {}, now);
            break;
        case LineAction::Online:
            state_ = State::Online;
            // The guard time before an escape counts from the return to the call.
            escapeCount_ = 0;
            lastByteAt_ = now;
            result(connectResult(regs_.resultSet, lineBaud_), now);
            break;
    }
}

void HayesModem::startCall(const std::vector<CallStep>& steps, const std::string& digits,
                           Nanos now) {
    steps_ = steps;
    nextStep_ = 0;
    callStart_ = now;
    digits_ = digits;
    state_ = State::Dialling;
}

void HayesModem::endCall(Nanos now, bool tellPeer) {
    // Read before the state changes. A call that never connected ends without callEnded.
    bool connected = state_ == State::Online || state_ == State::OnlineCommand;
    state_ = State::Command;
    steps_.clear();
    escapeCount_ = 0;
    reader_.reset();
    if (connected && tellPeer) peer_.callEnded(now);
}

void HayesModem::fromFarEnd(std::uint8_t byte, Nanos at) {
    if (state_ == State::Online) peer_.toStation(byte, at);
}

void HayesModem::farEndHungUp(Nanos now) {
    // A DTR drop already due may end the call here; then no second NO CARRIER follows.
    advance(now);
    if (state_ != State::Online && state_ != State::OnlineCommand) return;
    endCall(now, false);
    result(ModemResult::NoCarrier, now);
}

void HayesModem::watchEscape(std::uint8_t byte, Nanos now) {
    std::uint8_t escape = regs_.s[SReg::kEscapeChar];
    Nanos gap = now - lastByteAt_;
    lastByteAt_ = now;
    // S2 above 127 turns the escape off. At S12 = 50 the guard time is 1 s: a second of silence,
    // three escape characters less than 1 s apart and another second of silence, which advance
    // waits for, lead to command state.
    if (escape > 127 || byte != escape) {
        escapeCount_ = 0;
        return;
    }
    // The first needs the guard time of silence before it, the others must follow within it.
    if (escapeCount_ == 0)
        escapeCount_ = gap >= regs_.guardTime() ? 1 : 0;
    else if (escapeCount_ < 3 && gap < regs_.guardTime())
        ++escapeCount_;
    else
        escapeCount_ = gap >= regs_.guardTime() ? 1 : 0;
}

void HayesModem::setDtr(bool on, Nanos now) {
    // A low period whose S25 delay has run out must act before a rising DTR clears it.
    advance(now);
    if (on == dtr_) return;
    dtr_ = on;
    if (on)
        dtrLowSince_.reset();
    else
        dtrLowSince_ = now;
}

std::optional<Nanos> HayesModem::dtrDeadline() const {
    if (!dtrLowSince_) return std::nullopt;
    return *dtrLowSince_ + regs_.dtrDelay();
}

void HayesModem::dtrDropped(Nanos at) {
    // Cleared first, so one low period acts once and advance does not find it due again.
    dtrLowSince_.reset();
    bool inCall = state_ != State::Command;
    switch (regs_.dtrMode) {
        case 0: break;
        case 1:
            if (state_ == State::Online) {
                state_ = State::OnlineCommand;
                result(ModemResult::Ok, at);
            }
            break;
        default:
            if (inCall) {
                endCall(at, true);
                result(ModemResult::NoCarrier, at);
            }
            // Comes after the NO CARRIER, which still goes out under the old settings.
            if (regs_.dtrMode == 3) regs_ = ModemRegisters::factory();
            break;
    }
}

void HayesModem::advance(Nanos now) {
    for (;;) {
        // The earliest thing due, in time order, so results leave in the order they happened.
        std::optional<Nanos> step, escape, dtr = dtrDeadline();
        if (state_ == State::Dialling && nextStep_ < steps_.size())
            step = callStart_ + steps_[nextStep_].at;
        if (state_ == State::Online && escapeCount_ == 3) escape = lastByteAt_ + regs_.guardTime();
        std::optional<Nanos> first;
        for (auto t : {step, escape, dtr})
            if (t && *t <= now && (!first || *t < *first)) first = t;
        if (!first) return;
        // When a DTR drop and another event fall due at the same moment, the DTR drop goes first.
        if (first == dtr) {
            dtrDropped(*dtr);
        } else if (first == escape) {
            escapeCount_ = 0;
            state_ = State::OnlineCommand;
            result(ModemResult::Ok, *escape);
        } else {
            // A copy, because endCall clears steps_ before the failure is read.
            const CallStep s = steps_[nextStep_++];
            switch (s.kind) {
                case CallStep::Kind::Ring: result(ModemResult::Ring, *step); break;
                case CallStep::Kind::Connect:
                    // Online before the peer hears of the call, as fromFarEnd drops bytes in other
                    // states. CONNECT goes out before callConnected, ahead of whatever the far end
                    // sends in answer.
                    state_ = State::Online;
                    escapeCount_ = 0;
                    lastByteAt_ = *step;
                    result(connectResult(regs_.resultSet, lineBaud_), *step);
                    peer_.callConnected(digits_, *step);
                    break;
                case CallStep::Kind::Fail:
                    endCall(*step, false);
                    result(s.failure, *step);
                    break;
            }
        }
    }
}

std::optional<Nanos> HayesModem::nextEvent() const {
    // This must test the same conditions as advance, or something due would go unannounced.
    std::optional<Nanos> next = dtrDeadline();
    auto consider = [&](Nanos t) {
        if (!next || t < *next) next = t;
    };
    if (state_ == State::Dialling && nextStep_ < steps_.size())
        consider(callStart_ + steps_[nextStep_].at);
    if (state_ == State::Online && escapeCount_ == 3) consider(lastByteAt_ + regs_.guardTime());
    return next;
}

}  // namespace gm::sign
