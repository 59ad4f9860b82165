// A device server's serial port over telnet with the COM-PORT-OPTION: the bytes, and the line's
// rate, format, DTR/RTS and modem status. libtelnet keeps the telnet layer (negotiation, IAC
// doubling both ways, sub-negotiation framing); the COM-PORT commands are ours. Nothing here waits
// for an acknowledgement: some servers never answer SET-CONTROL.

#include <cstdarg>
#include <cstddef>
// libtelnet.h needs size_t and va_list declared before it.
#include <libtelnet.h>

#include <deque>
#include <memory>

#include "network_links.h"
#include "socket_connection.h"

namespace gm::platform::links {

namespace {

// Longest time start() waits for the first connection; a slower one is completed later by
// advance().
constexpr Nanos kFirstWait{500'000'000};
// Bytes read ahead of the line; beyond this the server is held back by TCP itself.
constexpr std::size_t kReadAhead = 4096;
// Telnet option number of COM-PORT-OPTION, used both in negotiation and as the tag of each
// sub-negotiation.
constexpr unsigned char kComPort = 44;

// Client commands; the server answers each with the command plus 100.
enum : unsigned char {
    kSetBaudrate = 1,
    kSetDatasize = 2,
    kSetParity = 3,
    kSetStopsize = 4,
    kSetControl = 5,
    kNotifyLinestate = 6,
    kNotifyModemstate = 7,
    kSetLinestateMask = 10,
    kSetModemstateMask = 11,
    // An answer to command 7 therefore arrives as 107.
    kServerOffset = 100,
};
// SET-CONTROL values.
enum : unsigned char { kNoFlowControl = 1, kDtrOn = 8, kDtrOff = 9, kRtsOn = 11, kRtsOff = 12 };

// For each option, what we agree to do and what we let the server do. Binary and SGA go both ways;
// COM-PORT is offered by our side alone. The entry with -1 ends the table.
const telnet_telopt_t kOptions[] = {
    {TELNET_TELOPT_BINARY, TELNET_WILL, TELNET_DO},
    {TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO},
    {kComPort, TELNET_WILL, TELNET_DONT},
    {-1, 0, 0},
};

// Parity codes of SET-PARITY, where 1 means none; an unknown letter is sent as none.
unsigned char parityCode(char p) {
    switch (p) {
        case 'O': return 2;
        case 'E': return 3;
        case 'M': return 4;
        case 'S': return 5;
        default: return 1;
    }
}

// Joins three layers: conn_ moves raw bytes, telnet_ takes them apart and reports through
// handle(), and in_ holds the line's data until the UART asks for it. A telnet session lives
// exactly as long as one TCP connection. Line settings outlive it, so they can be sent again to
// the server after a reconnect.
class Rfc2217Link final : public LinkBackend {
  public:
    Rfc2217Link(const std::string& host, const std::string& port) : conn_(host, port) {}
    ~Rfc2217Link() override {
        if (telnet_) telnet_free(telnet_);
    }

    std::string start() {
        std::string notice = conn_.start(kFirstWait);
        // A connection made within the wait starts its session at once, without waiting for the
        // first advance().
        if (conn_.takeFreshConnection()) beginSession();
        return notice;
    }

    void configure(const LineSettings& s) override {
        line_ = s;
        // Before the server has agreed to COM-PORT the settings are only remembered;
        // sendAllSettings() delivers them on its DO.
        if (comPort_) sendLine();
    }
    void send(std::uint8_t byte) override {
        // telnet_send doubles a 0xFF data byte so that it is not taken for a command. Without a
        // session the byte is dropped.
        if (telnet_) telnet_send(telnet_, reinterpret_cast<const char*>(&byte), 1);
    }
    std::optional<std::uint8_t> receive() override {
        // The network is asked only when the queue is empty, so a run of queued bytes costs no
        // system calls.
        if (in_.empty()) pump();
        if (in_.empty()) return std::nullopt;
        std::uint8_t b = in_.front();
        in_.pop_front();
        return b;
    }
    void setControlLines(bool dtr, bool rts) override {
        dtr_ = dtr;
        rts_ = rts;
        if (comPort_) sendControl();
    }
    std::uint8_t modemLines() const override {
        using namespace ModemLines;
        if (!conn_.connected()) return 0;
        // The high four bits are the line levels, the low four flag changes: a notice of 0xB1
        // reads as 0xB0.
        if (notified_) return static_cast<std::uint8_t>(*notified_ & 0xF0);
        // Until the first notice the lines read as ready, so a station does not wait forever on a
        // server that never reports them.
        return kCts | kDsr | kDcd;
    }
    int waitHandle() const override { return conn_.fd(); }
    void advance(Nanos now) override {
        // The connection goes first, as it may come up or drop in this call; the session is then
        // matched to the result.
        conn_.advance(now);
        if (conn_.takeFreshConnection()) beginSession();
        if (!conn_.connected()) endSession();
        // Negotiation and modem-state notices arrive without data, and a close may wait behind
        // queued bytes: read ahead as they come.
        if (conn_.connected() && in_.size() < kReadAhead) pump();
    }
    std::optional<Nanos> nextEvent() const override { return conn_.nextEvent(); }
    bool outputPending() const override { return conn_.unsent() > 0; }
    std::vector<std::string> takeNotices() override { return conn_.takeNotices(); }
    std::optional<std::string> notOpen() const override { return conn_.notOpen(); }

  private:
    // libtelnet calls back with the pointer given to telnet_init, which is this object, so the
    // link must not move while a session exists.
    static void onEvent(telnet_t*, telnet_event_t* ev, void* self) {
        static_cast<Rfc2217Link*>(self)->handle(*ev);
    }

    void handle(const telnet_event_t& ev) {
        switch (ev.type) {
            case TELNET_EV_DATA:
                in_.insert(in_.end(), reinterpret_cast<const std::uint8_t*>(ev.data.buffer),
                           reinterpret_cast<const std::uint8_t*>(ev.data.buffer) + ev.data.size);
                break;
            // Bytes libtelnet has already framed, both our data and its negotiation replies; they
            // must reach the socket unchanged.
            case TELNET_EV_SEND:
                conn_.write(reinterpret_cast<const std::uint8_t*>(ev.data.buffer), ev.data.size);
                break;
            case TELNET_EV_DO:
                // Only the first DO of a session sends the settings; a repeated one changes
                // nothing.
                if (ev.neg.telopt == kComPort && !comPort_) {
                    comPort_ = true;
                    sendAllSettings();
                }
                break;
            case TELNET_EV_SUBNEGOTIATION:
                if (ev.sub.telopt == kComPort)
                    serverCommand(reinterpret_cast<const std::uint8_t*>(ev.sub.buffer),
                                  ev.sub.size);
                break;
            default: break;
        }
    }

    // Of the server's answers only the modem state matters here: the UART paces at the rate the
    // station set, whatever the server made of it.
    void serverCommand(const std::uint8_t* p, std::size_t n) {
        // Both the command and one value byte must be there before p[1] is read.
        if (n < 2) return;
        switch (p[0]) {
            case kServerOffset + kNotifyModemstate: notified_ = p[1]; break;
            default: break;
        }
    }

    void beginSession() {
        // Clears what an earlier connection left, so that its modem state and COM-PORT consent are
        // not carried over.
        endSession();
        telnet_ = telnet_init(kOptions, &Rfc2217Link::onEvent, 0, this);
        telnet_negotiate(telnet_, TELNET_WILL, TELNET_TELOPT_BINARY);
        telnet_negotiate(telnet_, TELNET_DO, TELNET_TELOPT_BINARY);
        // The server's DO in reply to this offer is what sets comPort_; a server that refuses
        // still passes plain data.
        telnet_negotiate(telnet_, TELNET_WILL, kComPort);
    }

    void endSession() {
        if (telnet_) telnet_free(telnet_);
        telnet_ = nullptr;
        // Cleared with the session because command() needs a live telnet_, and its callers go by
        // this flag.
        comPort_ = false;
        notified_.reset();
        in_.clear();
    }

    void pump() {
        // The limit is checked between reads, so the queue can pass it: 4095 bytes waiting plus a
        // read of 512 makes 4607.
        while (telnet_ && in_.size() < kReadAhead) {
            auto got = conn_.read();
            if (got.empty()) break;
            telnet_recv(telnet_, reinterpret_cast<const char*>(got.data()), got.size());
        }
        // The session is freed only after the loop: a write made from handle() can lose the
        // connection while telnet_recv is still running on telnet_.
        if (!conn_.connected()) endSession();
    }

    // The command byte comes first, then its value; libtelnet adds the framing and doubles any
    // 0xFF in the body, such as the mask.
    void command(unsigned char cmd, std::initializer_list<unsigned char> value) {
        std::vector<char> body{static_cast<char>(cmd)};
        for (unsigned char v : value) body.push_back(static_cast<char>(v));
        telnet_subnegotiation(telnet_, kComPort, body.data(), body.size());
    }

    void sendLine() {
        // The rate goes out as four bytes, highest first: 115200 is 0x0001C200, sent as 00 01 C2
        // 00.
        std::uint32_t b = line_.baud;
        command(kSetBaudrate,
                {static_cast<unsigned char>(b >> 24), static_cast<unsigned char>(b >> 16),
                 static_cast<unsigned char>(b >> 8), static_cast<unsigned char>(b)});
        command(kSetDatasize, {static_cast<unsigned char>(line_.dataBits)});
        command(kSetParity, {parityCode(line_.parity)});
        command(kSetStopsize, {static_cast<unsigned char>(line_.stopBits == 2 ? 2 : 1)});
    }

    void sendControl() {
        // SET-CONTROL carries one value at a time, so DTR and RTS take a command each.
        command(kSetControl, {dtr_ ? kDtrOn : kDtrOff});
        command(kSetControl, {rts_ ? kRtsOn : kRtsOff});
    }

    void sendAllSettings() {
        // Asks to be told of changes on every modem line; the notices end up in notified_.
        command(kSetModemstateMask, {0xFF});
        command(kSetControl, {kNoFlowControl});
        sendLine();
        sendControl();
    }

    SocketConnection conn_;
    telnet_t* telnet_ = nullptr;
    bool comPort_ = false;
    LineSettings line_;
    bool dtr_ = false, rts_ = false;
    // Last modem state the server reported in this session; empty until the first notice.
    std::optional<std::uint8_t> notified_;
    std::deque<std::uint8_t> in_;
};

}  // namespace

LinkOpen openRfc2217Link(const std::string& host, const std::string& port) {
    auto link = std::make_unique<Rfc2217Link>(host, port);
    LinkOpen result;
    // The link is usable even when this notice reports a failure, since advance() keeps retrying.
    result.notice = link->start();
    result.backend = std::move(link);
    return result;
}

}  // namespace gm::platform::links
