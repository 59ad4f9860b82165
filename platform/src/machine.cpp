#include "platform/machine.h"

#include <poll.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <stdexcept>

namespace gm::platform {

namespace {

Machine* gCurrent = nullptr;
std::atomic<bool> gBreakRequested{false};

std::int64_t hostLocalSeconds() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<std::int64_t>(t) + tm.tm_gmtoff;
}

bool leapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int monthLength(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leapYear(y) ? 29 : kDays[m - 1];
}

std::int64_t daysFromCivil(int y, int m, int d) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    return static_cast<std::int64_t>(timegm(&tm)) / 86400;
}

}  // namespace

bool waitReadable(std::span<const int> fds, Nanos timeout) {
    // A wait a timer tick: nothing is allocated for it.
    std::array<pollfd, 8> polled{};
    std::size_t n = std::min(fds.size(), polled.size());
    for (std::size_t i = 0; i < n; ++i) polled[i] = {fds[i], POLLIN, 0};
    timeout = std::max(timeout, Nanos{0});
    timespec ts{static_cast<time_t>(timeout.count() / 1'000'000'000),
                static_cast<long>(timeout.count() % 1'000'000'000)};
    return ::ppoll(polled.data(), n, &ts, nullptr) > 0;
}

bool FrontEnd::waitForInput(Machine&, Nanos timeout, std::span<const int> lines) {
    return waitReadable(lines, timeout);
}

Machine::Machine(MachineSetup setup)
    : clock_(setup.clock ? std::move(setup.clock) : std::make_unique<RealClock>()),
      mouse_(setup.mouse) {
    if (setup.drives.root.empty()) setup.drives.root = setup.startDirectory;
    files_ = std::make_unique<DosFiles>(setup.drives, setup.startDirectory);
    clockOffset_ = setup.clockOffsetSeconds;
    if (setup.stationStart) {
        virtualStation_ = true;
        stationStart_ = *setup.stationStart;
        clockOffset_ = stationStart_ - hostLocalSeconds();
    }
    files_->stationNow = [this] { return stationSeconds(); };
    video_.onBell = [](void* self) { static_cast<Machine*>(self)->ringBell(); };
    video_.bellContext = this;
    for (Uart& u : uarts_) u.setClock(clock_.get());
    previous_ = gCurrent;
    gCurrent = this;
}

Machine::~Machine() {
    // The current machine is a stack: the one ending must be the one on top, or the machine it
    // hands back would be one that has already ended.
    if (gCurrent != this) {
        std::fputs("glowmarquee: a virtual machine ended before the one made after it\n", stderr);
        std::abort();
    }
    gCurrent = previous_;
}

Machine& Machine::current() {
    if (!gCurrent) throw std::logic_error("no virtual machine is running");
    return *gCurrent;
}

bool Machine::exists() {
    return gCurrent != nullptr;
}

void Machine::setUartObserver(UartObserver* observer) {
    for (Uart& u : uarts_) u.setObserver(observer);
}

Uart* Machine::uart(std::uint16_t base) {
    for (Uart& u : uarts_)
        if (u.base() == base) return &u;
    return nullptr;
}

// --- Scheduling -------------------------------------------------------------------------------

void Machine::requestBreak() {
    gBreakRequested.store(true);
}

void Machine::runDueTicks() {
    if (inTick_ || !interruptsEnabled_ || timerMasked()) return;
    std::uint64_t due = ticksAt(clock_->now());
    inTick_ = true;
    while (ticksRun_ < due) {
        ++ticksRun_;
        if (tickHandler_) tickHandler_();
    }
    inTick_ = false;
}

void Machine::service() {
    runDueTicks();
    if (gBreakRequested.exchange(false)) breakProgram();
}

void Machine::setInterruptsEnabled(bool on) {
    interruptsEnabled_ = on;
    if (on) runDueTicks();
}

void Machine::writeInterruptMask(std::uint8_t mask) {
    bool timerWasMasked = timerMasked();
    interruptMask_ = mask;
    if (mask & 0x02)
        keyboard_.hold();
    else
        keyboard_.release();
    if (timerWasMasked && !timerMasked()) {
        // The controller kept one request while the timer was masked; the others are lost, so the
        // BIOS count and the tick service's countdowns stood still meanwhile.
        std::uint64_t due = ticksAt(clock_->now());
        if (due > ticksRun_ + 1) {
            ticksLost_ += due - ticksRun_ - 1;
            ticksRun_ = due - 1;
        }
        runDueTicks();
    }
}

void Machine::countdownLoop(std::uint64_t passes) {
    service();
    noteWork();
    Nanos end =
        clock_->now() + Nanos{static_cast<std::int64_t>(passes) * kCountdownPassTime.count()};
    while (clock_->now() < end) {
        Nanos now = clock_->now();
        Nanos next = end;
        if (!timerMasked() && interruptsEnabled_)
            next = std::min(next, std::max(tickTime(ticksRun_ + 1), now));
        presentIfDue(now);
        if (clock_->isVirtual()) {
            if (frontEnd_) frontEnd_->pollInput(*this);
            clock_->advanceTo(next);
        } else if (next > now) {
            if (frontEnd_)
                frontEnd_->waitForInput(*this, next - now, {});
            else
                waitReadable({}, next - now);
        }
        for (Uart& u : uarts_) u.service(clock_->now());
        service();
    }
}

void Machine::pollFailed() {
    if (work_ == workAtLastPoll_) idle();
    workAtLastPoll_ = work_;
}

void Machine::presentIfDue(Nanos now, bool force) {
    if (!frontEnd_) return;
    if (video_.generation() == presentedGeneration_) return;
    if (!force && now - lastPresent_ < kFramePeriod) return;
    presentedGeneration_ = video_.generation();
    lastPresent_ = now;
    frontEnd_->present(*this);
}

void Machine::idle() {
    service();
    Nanos now = clock_->now();
    // While interrupts are off no tick can run, so none can end the wait.
    Nanos next =
        interruptsEnabled_ && !timerMasked() ? tickTime(ticksRun_ + 1) : now + kFramePeriod;
    // Time must always move on: a tick overdue (inside the tick handler) leaves the retrace.
    if (next <= now) next = nextRetraceEdge(now);
    bool watching = retraceWatchedAt_ && now - *retraceWatchedAt_ < 2 * kFramePeriod;
    if (watching) {
        // Wake at the next edge; but once an edge has passed unseen (no read of 3DAh since),
        // stop just short of the following one, so the state between them can still be seen.
        Nanos edge = nextRetraceEdge(now);
        next = std::min(next, edgePassedUnseen_ && now < edge - Nanos{1} ? edge - Nanos{1} : edge);
    }
    if (frontEnd_) {
        // A deadline that has passed (a key-script wait over while the program polls only the
        // retrace) must not pin the wake-up to now: that would stop virtual time for good. Until
        // the front-end has had its look, the wake-ups come at least once a frame.
        if (auto d = frontEnd_->deadline())
            next = std::min(next, *d > now ? *d : nextRetraceEdge(now));
    }
    for (Uart& u : uarts_) {
        if (auto e = u.nextEvent(now)) next = std::min(next, std::max(*e, now));
    }
    presentIfDue(now);
    if (video_.generation() != presentedGeneration_ && frontEnd_)
        next = std::min(next, lastPresent_ + kFramePeriod);
    if (clock_->isVirtual()) {
        if (frontEnd_) frontEnd_->pollInput(*this);
        clock_->advanceTo(next);
    } else if (next > now) {
        waitUntil(now, next);
    }
    Nanos after = clock_->now();
    if (watching && after > now && after == nextRetraceEdge(now)) edgePassedUnseen_ = true;
    for (Uart& u : uarts_) u.service(after);
    service();
}

void Machine::waitUntil(Nanos now, Nanos next) {
    // The front-end waits on the links' descriptors together with its own input, so a silent line
    // costs no wake-ups of its own.
    std::array<int, std::tuple_size_v<decltype(uarts_)>> lines{};
    std::size_t n = 0;
    for (Uart& u : uarts_) {
        int fd = u.waitHandle(now);
        if (fd >= 0) lines[n++] = fd;
    }
    std::span<const int> watched(lines.data(), n);
    bool readable = frontEnd_ ? frontEnd_->waitForInput(*this, next - now, watched)
                              : waitReadable(watched, next - now);
    if (n > 0 && !readable) {
        Nanos after = clock_->now();
        for (Uart& u : uarts_)
            if (u.waitHandle(now) >= 0) u.link().nothingToRead(after);
    }
}

// --- Ports ------------------------------------------------------------------------------------

std::uint8_t Machine::in(std::uint16_t port) {
    service();
    switch (port) {
        case 0x3D8: return video_.modeControl();
        case 0x3D9: return video_.colourSelect();
        case 0x3DA: {
            // Bit 3: vertical retrace. Bit 0: display inactive (set in retrace, otherwise it
            // toggles, as horizontal retrace does far faster than anyone polls). A read that shows
            // the same retrace state as the last one is a fruitless poll; its idle comes after
            // the read, so the program sees the state as it was when it looked.
            watchRetrace();
            edgePassedUnseen_ = false;
            bool retrace = inVerticalRetrace(clock_->now());
            bool same = lastRetrace_ && *lastRetrace_ == retrace;
            lastRetrace_ = retrace;
            lastStatus_ = static_cast<std::uint8_t>(retrace ? 0x09 : (lastStatus_ & 1) ^ 1);
            std::uint8_t status = lastStatus_;
            if (same)
                pollFailed();
            else
                workAtLastPoll_ = work_;
            return status;
        }
        case 0x318:
        case 0x319: return grabber_.read(port);
        case 0x21: return interruptMask_;
        default: break;
    }
    for (Uart& u : uarts_) {
        if (port >= u.base() && port < u.base() + 8) {
            int reg = port - u.base();
            if (u.idleRead(reg)) {
                pollFailed();
            } else {
                workAtLastPoll_ = work_;
            }
            return u.read(reg);
        }
    }
    return 0xFF;
}

void Machine::out(std::uint16_t port, std::uint8_t value) {
    service();
    noteWork();
    switch (port) {
        case 0x3D8: video_.writeModeControl(value); return;
        case 0x3D9: video_.writeColourSelect(value); return;
        case 0x318:
        case 0x319: grabber_.write(port, value); return;
        case 0x21: writeInterruptMask(value); return;
        default: break;
    }
    for (Uart& u : uarts_) {
        if (port >= u.base() && port < u.base() + 8) {
            u.write(port - u.base(), value);
            return;
        }
    }
}

// --- Keyboard ---------------------------------------------------------------------------------

bool Machine::keyAvailable() {
    service();
    if (keyboard_.empty() && frontEnd_) frontEnd_->keyWanted(*this);
    if (!keyboard_.empty()) {
        workAtLastPoll_ = work_;
        return true;
    }
    pollFailed();
    return !keyboard_.empty();
}

std::optional<KeyStroke> Machine::peekKey() {
    if (!keyAvailable()) return std::nullopt;
    return keyboard_.peek();
}

KeyStroke Machine::waitKey() {
    for (;;) {
        service();
        if (keyboard_.empty() && frontEnd_) frontEnd_->keyWanted(*this);
        if (!keyboard_.empty()) {
            noteWork();
            return keyboard_.pop();
        }
        idle();
    }
}

// --- Vectors ----------------------------------------------------------------------------------

Machine::Handler Machine::setTickHandler(Handler h) {
    Handler old = tickHandler_;
    tickHandler_ = h;
    return old;
}

Machine::Handler Machine::setBreakHandler(Handler h) {
    Handler old = breakHandler_;
    breakHandler_ = h;
    return old;
}

void Machine::breakProgram() {
    if (breakHandler_) {
        Handler h = breakHandler_;
        h();
    }
    // A handler that returns, or none at all: DOS ends the program.
    terminate(scriptEnded_ ? 0 : 0x03);
}

// --- Station clock ----------------------------------------------------------------------------

std::int64_t Machine::stationSeconds() const {
    if (virtualStation_)
        return stationStart_ +
               std::chrono::duration_cast<std::chrono::seconds>(clock_->now()).count();
    return hostLocalSeconds() + clockOffset_;
}

DosDate Machine::date() const {
    std::time_t t = static_cast<std::time_t>(stationSeconds());
    std::tm tm{};
    gmtime_r(&t, &tm);
    return DosDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_wday};
}

DosTime Machine::time() const {
    std::int64_t s = stationSeconds();
    std::int64_t sub = (clock_->now().count() / 10'000'000) % 100;
    if (!virtualStation_) {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        sub = ts.tv_nsec / 10'000'000;
    }
    std::int64_t day = ((s % 86400) + 86400) % 86400;
    return DosTime{static_cast<int>(day / 3600), static_cast<int>(day / 60 % 60),
                   static_cast<int>(day % 60), static_cast<int>(sub)};
}

bool Machine::setDate(int year, int month, int day) {
    if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
        day > monthLength(year, month))
        return false;
    std::int64_t s = stationSeconds();
    std::int64_t timeOfDay = ((s % 86400) + 86400) % 86400;
    std::int64_t wanted = daysFromCivil(year, month, day) * 86400 + timeOfDay;
    std::int64_t delta = wanted - s;
    if (virtualStation_) stationStart_ += delta;
    clockOffset_ += delta;
    if (!virtualStation_ && onClockOffsetChanged) onClockOffsetChanged(clockOffset_);
    return true;
}

bool Machine::setTime(int hour, int minute, int second, int hundredths) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 ||
        hundredths < 0 || hundredths > 99)
        return false;
    std::int64_t s = stationSeconds();
    std::int64_t midnight = s - (((s % 86400) + 86400) % 86400);
    std::int64_t delta = midnight + hour * 3600 + minute * 60 + second - s;
    if (virtualStation_) stationStart_ += delta;
    clockOffset_ += delta;
    if (!virtualStation_ && onClockOffsetChanged) onClockOffsetChanged(clockOffset_);
    return true;
}

// --- Console, bell, ending --------------------------------------------------------------------

void Machine::consoleOutput(std::uint8_t byte) {
    if (onConsoleOutput) onConsoleOutput(byte);
}

void Machine::ringBell() {
    bellTimes_.push_back(std::chrono::duration<double>(clock_->now()).count());
    if (frontEnd_) frontEnd_->bell(*this);
}

void Machine::terminate(int status) {
    throw ProgramExit{status};
}

ExitInfo Machine::exitInfo(int status) const {
    ExitInfo info;
    info.status = status;
    if (internalError_) {
        info.ended = "internal-error";
        info.internalError = internalError_;
    } else if (securityRefusal_) {
        info.ended = "security-refusal";
    } else if (diskError_) {
        info.ended = "disk-error";
    } else if (scriptFailure_) {
        info.ended = scriptFailure_->ended;
        info.status = scriptFailure_->status;
    } else if (scriptEnded_) {
        info.ended = "script-end";
    } else {
        info.ended = "quit";
    }
    return info;
}

int Machine::run(const std::function<void()>& program) {
    int status = 0;
    try {
        program();
    } catch (const ProgramExit& e) {
        status = e.status;
    }
    // The screen as the program left it.
    presentIfDue(clock_->now(), true);
    return status;
}

}  // namespace gm::platform
