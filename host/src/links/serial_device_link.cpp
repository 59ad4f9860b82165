#include "serial_device_link.h"

#include <fcntl.h>
#include <linux/serial.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <utility>

#include "link_texts.h"
#include "serial_line_settings.h"

namespace gm::platform::links {

namespace {

constexpr Nanos kReopenInterval{1'000'000'000};
// The kernel cannot wait on modem-line changes: they are read again when older than this. The
// idle step wakes at least every timer tick, so a station polling the modem status sees a change
// within a tick without a timer of our own.
constexpr Nanos kLinesInterval{20'000'000};
// An output queue that does not move for this long is not waited on (a line held by flow control
// must not stop the station).
constexpr Nanos kStalledQueue{1'000'000'000};
// After a wait that found the device with nothing to read, the station's look at the line right
// after it asks the kernel nothing (a byte that comes meanwhile ends the next wait at once).
constexpr Nanos kQuietAfterWait{1'000'000};

using namespace ModemLines;

class SerialDeviceLink final : public LinkBackend {
  public:
    explicit SerialDeviceLink(std::string path) : path_(std::move(path)) {}
    ~SerialDeviceLink() override { closeDevice(); }

    // Returns 0 or the errno that kept the device closed.
    int openDevice() {
        int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return errno;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            int e = errno;
            ::close(fd);
            return e == EWOULDBLOCK ? EBUSY : e;
        }
        if (::ioctl(fd, TIOCEXCL) != 0 && errno != ENOTTY) {
            int e = errno;
            ::close(fd);
            return e;
        }
        fd_ = fd;
        if (int e = applySerialLine(fd_, line_)) {
            closeDevice();
            return e;
        }
        int bits = 0;
        hasModemLines_ = ::ioctl(fd_, TIOCMGET, &bits) == 0 || (errno != ENOTTY && errno != EINVAL);
        applyControlLines();
        linesReadAt_.reset();
        rings_.reset();
        queue_ = 0;
        return 0;
    }

    void configure(const LineSettings& s) override {
        line_ = s;
        if (fd_ >= 0) applySerialLine(fd_, line_);
    }

    void send(std::uint8_t byte) override {
        if (fd_ < 0) return;
        queueMayHold_ = true;
        ssize_t n = ::write(fd_, &byte, 1);
        if (n < 0 && (errno == EIO || errno == ENXIO || errno == ENODEV)) vanish();
        // EAGAIN: the kernel's queue is full, the byte is lost as on a line without flow control.
    }

    std::optional<std::uint8_t> receive() override {
        if (pos_ == len_ && fd_ >= 0 && now_ >= quietUntil_) {
            pos_ = len_ = 0;
            ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
            if (n > 0) {
                len_ = static_cast<std::size_t>(n);
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                vanish();
            }
        }
        if (pos_ == len_) return std::nullopt;
        return buffer_[pos_++];
    }

    void setControlLines(bool dtr, bool rts) override {
        dtr_ = dtr;
        rts_ = rts;
        applyControlLines();
    }

    std::uint8_t modemLines() const override {
        if (fd_ < 0) return 0;
        if (!hasModemLines_) return kCts | kDsr | kDcd;
        if (!linesReadAt_ || now_ - *linesReadAt_ >= kLinesInterval) readLines();
        return lines_;
    }

    int waitHandle() const override { return fd_; }
    void nothingToRead(Nanos at) override { quietUntil_ = at + kQuietAfterWait; }

    void advance(Nanos now) override {
        now_ = now;
        if (fd_ < 0) {
            if (now_ >= retryAt_) retry();
        }
    }

    std::optional<Nanos> nextEvent() const override {
        if (fd_ < 0) return retryAt_;
        return std::nullopt;
    }

    bool outputPending() const override {
        // A queue seen with no more than one byte only shrinks until the next byte is sent: a
        // station polling a quiet line asks the kernel nothing.
        if (fd_ < 0 || !queueMayHold_) return false;
        // One byte queued is the one the line is sending while the station comes with the next.
        int queued = 0;
        if (::ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued <= 1) {
            queue_ = 0;
            queueMayHold_ = false;
            return false;
        }
        if (queued != queue_) {
            queue_ = queued;
            queueMovedAt_ = now_;
        }
        return now_ - queueMovedAt_ < kStalledQueue;
    }

    std::vector<std::string> takeNotices() override { return std::exchange(notices_, {}); }

    std::optional<std::string> notOpen() const override {
        if (fd_ >= 0) return std::nullopt;
        return problem_;
    }

    // The device could not be opened (`why`, for the user): tried again from `from` on.
    void startRetrying(Nanos from, std::string why) {
        problem_ = std::move(why);
        startRetrying(from);
    }
    void startRetrying(Nanos from) { retryAt_ = from + kReopenInterval; }

  private:
    void applyControlLines() {
        if (fd_ < 0 || !hasModemLines_) return;
        int dtr = TIOCM_DTR, rts = TIOCM_RTS;
        ::ioctl(fd_, dtr_ ? TIOCMBIS : TIOCMBIC, &dtr);
        ::ioctl(fd_, rts_ ? TIOCMBIS : TIOCMBIC, &rts);
    }

    void readLines() const {
        int bits = 0;
        linesReadAt_ = now_;
        if (::ioctl(fd_, TIOCMGET, &bits) != 0) return;
        std::uint8_t lines = static_cast<std::uint8_t>(
            ((bits & TIOCM_CTS) ? kCts : 0) | ((bits & TIOCM_DSR) ? kDsr : 0) |
            ((bits & TIOCM_RI) ? kRing : 0) | ((bits & TIOCM_CD) ? kDcd : 0));
        // A ring pulse shorter than the time between two reads is caught by the interrupt count:
        // it reads as on once, so the UART still sees its trailing edge.
        serial_icounter_struct count{};
        if (::ioctl(fd_, TIOCGICOUNT, &count) == 0) {
            if (rings_ && count.rng != *rings_ && !(lines & kRing) && !(lines_ & kRing))
                lines |= kRing;
            rings_ = count.rng;
        }
        lines_ = lines;
    }

    void closeDevice() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        pos_ = len_ = 0;
    }

    void vanish() {
        closeDevice();
        notices_.push_back(deviceVanished(path_));
        startRetrying(now_, notices_.back());
    }

    void retry() {
        if (openDevice() == 0) {
            notices_.push_back(deviceBack(path_));
            return;
        }
        startRetrying(now_);
    }

    std::string path_;
    int fd_ = -1;
    LineSettings line_;
    bool dtr_ = false, rts_ = false;
    bool hasModemLines_ = false;
    Nanos now_{0};
    Nanos retryAt_{0};
    Nanos quietUntil_{0};
    mutable std::optional<Nanos> linesReadAt_;
    mutable std::uint8_t lines_ = 0;
    mutable std::optional<int> rings_;
    mutable int queue_ = 0;
    mutable bool queueMayHold_ = false;  // bytes sent since the queue was last seen short
    mutable Nanos queueMovedAt_{0};
    std::array<std::uint8_t, 512> buffer_{};
    std::size_t pos_ = 0, len_ = 0;
    std::vector<std::string> notices_;
    std::string problem_;  // why the device is not open
};

}  // namespace

LinkOpen openSerialDevice(const std::string& path) {
    auto link = std::make_unique<SerialDeviceLink>(path);
    LinkOpen result;
    if (int e = link->openDevice()) {
        result.notice = deviceOpenFailure(path, e);
        link->startRetrying(Nanos{0}, result.notice);
    }
    result.backend = std::move(link);
    return result;
}

}  // namespace gm::platform::links
