#include "sign/virtual_line.h"

#include <algorithm>
#include <deque>
#include <utility>
#include <vector>

#include "sign/hayes_modem.h"
#include "sign/virtual_sign.h"

namespace gm::sign {

namespace {

using platform::Nanos;
namespace Lines = platform::ModemLines;

constexpr std::uint8_t kSyn = 0x16;
// What a modem's receive buffer still holds of the far end's bytes when the call ends.
constexpr std::size_t kModemBufferBytes = 16;

class VirtualLine final : public platform::LinkBackend, public SignLine, public ModemPeer {
  public:
    VirtualLine(VirtualSignNetwork& network, int directSign)
        : network_(network), directSign_(directSign), modem_(*this) {}

    // --- The UART's side ---
    void configure(const platform::LineSettings& line) override {
        modem_.setLineBaud(line.baud);
        int bits = 1 + line.dataBits + (line.parity == 'N' ? 0 : 1) + line.stopBits;
        charTime_ =
            Nanos{std::int64_t{bits} * 1'000'000'000 / std::max<std::uint32_t>(line.baud, 1)};
    }

    void advance(Nanos now) override {
        now_ = std::max(now_, now);
        modem_.advance(now_);
        if (session_) session_->advance(now_);
    }

    // A byte reaches the modem or the sign when its last bit has: one character time after the
    // station wrote it.
    void send(std::uint8_t byte) override {
        const Nanos at = now_ + charTime_;
        switch (kind_) {
            case Kind::Undecided:
                if (byte == kSyn) {
                    connectDirect();
                    toSign(byte, at);
                    return;
                }
                modem_.fromStation(byte, at);
                if (modemSpokenTo()) kind_ = Kind::Modem;
                return;
            case Kind::Modem:
                // A station whose configuration changed to a direct cable starts with SYN; a modem
                // with nothing going on leaves the line to it.
                if (byte == kSyn && modem_.state() == HayesModem::State::Command &&
                    !modem_.commandLineOpen()) {
                    connectDirect();
                    toSign(byte, at);
                    return;
                }
                modem_.fromStation(byte, at);
                return;
            case Kind::Direct:
                // The other way round: a station now set up for a modem starts a line with AT,
                // which no sign command does.
                if ((byte == 'T' || byte == 't') && session_ && !dropped_ &&
                    (session_->pendingLine() == "A" || session_->pendingLine() == "a")) {
                    kind_ = Kind::Modem;
                    farEndGone();
                    modem_.fromStation('A', at);
                    modem_.fromStation(byte, at);
                    return;
                }
                toSign(byte, at);
                return;
        }
    }

    std::optional<std::uint8_t> receive() override {
        uartPacing_ = !out_.empty() && out_.front().at <= now_;
        if (!uartPacing_) return std::nullopt;
        std::uint8_t b = out_.front().byte;
        out_.pop_front();
        return b;
    }

    void setControlLines(bool dtr, bool) override {
        // A direct line that dropped comes back when the station's DTR goes off and on again.
        if (kind_ == Kind::Direct && dropped_ && dtr && !dtr_) {
            dropped_ = false;
            bytesInConnection_ = 0;
            session_.emplace(network_.direct(directSign_), network_, *this);
        }
        dtr_ = dtr;
        modem_.setDtr(dtr, now_);
    }

    std::uint8_t modemLines() const override {
        if (kind_ == Kind::Direct) return dropped_ ? 0 : Lines::kCts | Lines::kDsr | Lines::kDcd;
        return Lines::kCts | Lines::kDsr | (modem_.carrier() ? Lines::kDcd : 0);
    }

    std::optional<Nanos> nextEvent() const override {
        std::optional<Nanos> next = modem_.nextEvent();
        auto consider = [&](std::optional<Nanos> t) {
            if (t && (!next || *t < *next)) next = t;
        };
        // A byte already due is the UART's to fetch: once it has taken one it comes back a
        // character time later by itself; only when it last found nothing must it be woken.
        if (!out_.empty() && (out_.front().at > now_ || !uartPacing_))
            consider(std::max(out_.front().at, now_));
        if (session_) consider(session_->nextEvent());
        return next;
    }

    // --- The sign's side ---
    void fromSign(std::uint8_t byte, Nanos at) override {
        if (kind_ == Kind::Direct) return queue(byte, at, true);
        // What the modem passes on is still the sign's: lost with the call when it ends.
        forwarding_ = true;
        modem_.fromFarEnd(byte, at);
        forwarding_ = false;
    }

    void notice(const std::string& text) override { notices_.push_back(text); }
    std::vector<std::string> takeNotices() override { return std::exchange(notices_, {}); }

    // --- The modem's side ---
    void toStation(std::uint8_t byte, Nanos at) override {
        queue(byte, at, kind_ == Kind::Direct || forwarding_);
    }
    Plan placeCall(const std::string& digits) override {
        return Plan{network_.line(digits), std::max(0, network_.settings().rings)};
    }
    void callConnected(const std::string& digits, Nanos) override {
        bytesInConnection_ = 0;
        callDigits_ = digits;
        session_.emplace(network_.dialled(digits), network_, *this);
    }
    void toFarEnd(std::uint8_t byte, Nanos at) override { toSign(byte, at); }
    void callEnded(Nanos) override { farEndGone(); }

  private:
    enum class Kind { Undecided, Modem, Direct };
    struct Pending {
        std::uint8_t byte;
        Nanos at;
        bool fromFarEnd;
    };

    bool modemSpokenTo() const {
        return modem_.state() != HayesModem::State::Command || modem_.commandLineOpen();
    }

    void connectDirect() {
        kind_ = Kind::Direct;
        bytesInConnection_ = 0;
        session_.emplace(network_.direct(directSign_), network_, *this);
    }

    // A byte sent at `at` is in the UART's receiver one character time later; the UART itself
    // spaces the ones behind it.
    void queue(std::uint8_t byte, Nanos at, bool fromFarEnd) {
        out_.push_back({byte, std::max(at, now_) + charTime_, fromFarEnd});
    }

    // Hands a byte to the sign, unless the line has dropped; the drop fault cuts it after N bytes.
    void toSign(std::uint8_t byte, Nanos at) {
        if (!session_ || dropped_) return;
        session_->receive(byte, at);
        int limit = dropLimit();
        if (limit > 0 && ++bytesInConnection_ >= limit) {
            notice("virtual line: dropped after " + std::to_string(limit) +
                   " bytes from the station (drop_after_bytes)");
            farEndGone();
            if (kind_ == Kind::Direct)
                dropped_ = true;
            else
                modem_.farEndHungUp(at);
        }
    }

    // Bytes from the station after which the line drops (0: never): every call's, or only the
    // listed numbers' calls.
    int dropLimit() const {
        const VirtualLineSettings& s = network_.settings();
        if (s.dropNumbers.empty()) return s.dropAfterBytes;
        if (kind_ != Kind::Modem || !numberListed(s.dropNumbers, callDigits_)) return 0;
        return s.dropAfterBytes > 0 ? s.dropAfterBytes : kDropNumbersAfter;
    }

    // The far end is gone: its session ends and what it had still to say is lost.
    // On a cable nothing more arrives; a modem still hands over what its buffer holds of the
    // sign's last words.
    void farEndGone() {
        session_.reset();
        std::size_t kept = 0;
        const std::size_t keep = kind_ == Kind::Modem ? kModemBufferBytes : 0;
        out_.erase(std::remove_if(out_.begin(), out_.end(),
                                  [&](const Pending& p) { return p.fromFarEnd && kept++ >= keep; }),
                   out_.end());
    }

    VirtualSignNetwork& network_;
    int directSign_;
    HayesModem modem_;
    Kind kind_ = Kind::Undecided;
    std::optional<SignSession> session_;
    std::deque<Pending> out_;
    Nanos now_{0};
    Nanos charTime_{11'000'000'000LL / 2400};
    bool dtr_ = false;
    bool dropped_ = false;
    int bytesInConnection_ = 0;
    std::string callDigits_;   // of the call that is up
    bool forwarding_ = false;  // the modem is passing on a byte of the sign's
    bool uartPacing_ = false;  // the last receive() gave a byte
    std::vector<std::string> notices_;
};

}  // namespace

std::unique_ptr<platform::LinkBackend> makeVirtualLine(VirtualSignNetwork& network,
                                                       int directSign) {
    return std::make_unique<VirtualLine>(network, directSign);
}

}  // namespace gm::sign
