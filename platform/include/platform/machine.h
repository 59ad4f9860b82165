#pragma once
// The virtual PC: its devices, its time, and the idle step every waiting loop reaches.
//
// The station runs on one thread. Asynchronous events of a PC (the timer tick, Ctrl-Break) are
// delivered at the next platform call, never from a signal handler.

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/frame_observer.h"
#include "platform/frontend.h"
#include "platform/grabber.h"
#include "platform/keyboard.h"
#include "platform/mouse.h"
#include "platform/uart.h"
#include "platform/video.h"

namespace gm::platform {

// Thrown by DOS terminate; caught where the machine runs the program.
struct ProgramExit {
    int status;
};

struct MachineSetup {
    std::unique_ptr<Clock> clock;  // default: real
    DriveMap drives;               // default root: startDirectory
    std::filesystem::path startDirectory = ".";
    // Station clock: naive station seconds at machine start (virtual clock), or the offset added
    // to the host's local time (real clock).
    std::optional<std::int64_t> stationStart;
    std::int64_t clockOffsetSeconds = 0;
    MouseKind mouse = MouseKind::None;
};

class Machine {
  public:
    explicit Machine(MachineSetup setup);
    ~Machine();
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Machines nest: each one made becomes the current machine until it ends, and must end before
    // the machine made before it (the destructor aborts the program otherwise).
    // The machine the program runs on: the one most recently constructed and still alive.
    static Machine& current();
    static bool exists();

    Clock& clock() { return *clock_; }
    // Program time since the machine started, in seconds.
    double programSeconds() const { return std::chrono::duration<double>(clock_->now()).count(); }
    Video& video() { return video_; }
    Keyboard& keyboard() { return keyboard_; }
    DosFiles& files() { return *files_; }
    Mouse& mouse() { return mouse_; }
    Grabber& grabber() { return grabber_; }
    // The UART at 3F8h, 2F8h or 3E8h; nullptr for other bases.
    Uart* uart(std::uint16_t base);
    // The byte tap on every UART (nullptr: none). The observer outlives its use here.
    void setUartObserver(UartObserver* observer);
    // The watcher of completed frames (nullptr: none). The observer outlives its use here.
    void setFrameObserver(FrameObserver* observer) { frameObserver_ = observer; }
    // The program has completed a frame of `area` (pc::noteFrameShown).
    void frameShown(ScreenArea area) {
        if (frameObserver_) frameObserver_->frameShown(video_, area, clock_->now());
    }

    // --- Host notes ----------------------------------------------------------------------------
    // Lines the host has for the user at start-up (a port that could not be opened); the start-up
    // shows them among its progress notes.
    void addHostNote(std::string text) { hostNotes_.push_back(std::move(text)); }
    std::vector<std::string> takeHostNotes() { return std::exchange(hostNotes_, {}); }
    // Lines for stderr once the program has ended: why it stopped, where the screen could only
    // show a DOS text.
    void addExitNote(std::string text) { exitNotes_.push_back(std::move(text)); }
    const std::vector<std::string>& exitNotes() const { return exitNotes_; }

    FrontEnd* frontEnd() { return frontEnd_; }
    void setFrontEnd(FrontEnd* fe) { frontEnd_ = fe; }

    // --- Scheduling ----------------------------------------------------------------------------
    // Runs what is due: timer ticks, a pending Ctrl-Break. Every service calls it.
    void service();
    // A service that does something (not a poll) calls this too.
    void noteWork() { ++work_; }
    // A poll found nothing. Two fruitless polls with no work between them idle.
    void pollFailed();
    // The idle step: present the screen if due, then sleep (real clock) or jump (virtual clock)
    // until the next event that could change a polled value.
    void idle();
    // The station polls the retrace bit: for the next two frames the idle step wakes at its edges
    // too, whatever else is polled meanwhile.
    void watchRetrace() { retraceWatchedAt_ = clock_->now(); }
    // Interrupts off (CLI): timer ticks wait until they are on again.
    void setInterruptsEnabled(bool on);
    // A busy count-down loop of `passes` passes: program time moves on by passes x
    // kCountdownPassTime (virtual clock: a jump; real clock: a sleep, the front-end still taking
    // its input). Ticks and keys are served as in any wait unless masked.
    void countdownLoop(std::uint64_t passes);

    // --- Ports ---------------------------------------------------------------------------------
    std::uint8_t in(std::uint16_t port);
    void out(std::uint16_t port, std::uint8_t value);

    // --- Keyboard services -----------------------------------------------------------------------
    bool keyAvailable();
    std::optional<KeyStroke> peekKey();
    KeyStroke waitKey();

    // --- Interrupt vectors -----------------------------------------------------------------------
    using Handler = void (*)();
    // INT 1Ch, run once a timer tick. Returns the handler it replaces (nullptr: the BIOS's IRET).
    Handler setTickHandler(Handler h);
    // INT 23h, run on Ctrl-C read by a checking DOS input, Ctrl-Break, SIGINT or SIGTERM, and when
    // an automation script ends. Returns the handler it replaces (nullptr: DOS terminates).
    Handler setBreakHandler(Handler h);
    // Ctrl-C or Ctrl-Break: runs the INT 23h handler, which does not return; without one the
    // program is terminated.
    [[noreturn]] void breakProgram();
    // For signal handlers: asks for breakProgram at the next platform call.
    static void requestBreak();
    // Ticks the BIOS has counted (those lost while IRQ 0 was masked are not among them).
    std::uint64_t ticks() const { return ticksRun_ - ticksLost_; }
    // The 8259's interrupt mask register (port 21h): bit 0 the timer, bit 1 the keyboard.
    std::uint8_t interruptMask() const { return interruptMask_; }

    // --- Station clock ---------------------------------------------------------------------------
    // Naive station seconds now (seconds since 1970-01-01 00:00 of the station's local time).
    std::int64_t stationSeconds() const;
    DosDate date() const;
    DosTime time() const;
    bool setDate(int year, int month, int day);
    bool setTime(int hour, int minute, int second, int hundredths);
    std::int64_t clockOffsetSeconds() const { return clockOffset_; }
    // Called after a set changed the offset (real clock only), to persist it.
    std::function<void(std::int64_t)> onClockOffsetChanged;

    // --- Console ---------------------------------------------------------------------------------
    // Every byte written through DOS console output.
    std::function<void(std::uint8_t)> onConsoleOutput;
    void consoleOutput(std::uint8_t byte);
    std::optional<std::uint8_t>& pendingScanCode() { return pendingScan_; }

    // --- Bell ------------------------------------------------------------------------------------
    void ringBell();
    const std::vector<double>& bellTimes() const { return bellTimes_; }

    // --- Ending ----------------------------------------------------------------------------------
    [[noreturn]] void terminate(int status);
    void noteInternalError(int code) { internalError_ = code; }
    void noteSecurityRefusal() { securityRefusal_ = true; }
    void noteDiskError() { diskError_ = true; }
    void noteScriptEnd() { scriptEnded_ = true; }
    // The script failed (a wait for the screen that timed out): the report's `ended` and the exit
    // status, whatever the program's quit path returns.
    void noteScriptFailure(std::string ended, int status) {
        scriptFailure_ = ExitInfo{status, std::move(ended), {}};
    }
    ExitInfo exitInfo(int status) const;

    // Runs `program` until it terminates; returns the exit status.
    int run(const std::function<void()>& program);

  private:
    void runDueTicks();
    void presentIfDue(Nanos now, bool force = false);
    void waitUntil(Nanos now, Nanos next);
    void writeInterruptMask(std::uint8_t mask);
    bool timerMasked() const { return (interruptMask_ & 0x01) != 0; }

    std::unique_ptr<Clock> clock_;
    Video video_;
    Keyboard keyboard_;
    std::unique_ptr<DosFiles> files_;
    Mouse mouse_;
    Grabber grabber_;
    std::array<Uart, 3> uarts_{Uart{0x3F8}, Uart{0x2F8}, Uart{0x3E8}};
    FrontEnd* frontEnd_ = nullptr;
    FrameObserver* frameObserver_ = nullptr;

    Handler tickHandler_ = nullptr;
    Handler breakHandler_ = nullptr;
    std::uint64_t ticksRun_ = 0;
    std::uint64_t ticksLost_ = 0;
    std::uint8_t interruptMask_ = 0;
    bool inTick_ = false;
    bool interruptsEnabled_ = true;
    std::optional<Nanos> retraceWatchedAt_;
    bool edgePassedUnseen_ = false;
    std::optional<bool> lastRetrace_;
    std::uint8_t lastStatus_ = 0;
    std::uint64_t work_ = 0, workAtLastPoll_ = ~0ULL;

    std::int64_t stationStart_ = 0;  // virtual clock
    bool virtualStation_ = false;
    std::int64_t clockOffset_ = 0;

    std::uint64_t presentedGeneration_ = ~0ULL;
    Nanos lastPresent_{-kFramePeriod};

    std::optional<std::uint8_t> pendingScan_;
    std::vector<double> bellTimes_;
    std::optional<int> internalError_;
    bool securityRefusal_ = false;
    bool diskError_ = false;
    bool scriptEnded_ = false;
    std::optional<ExitInfo> scriptFailure_;
    std::vector<std::string> hostNotes_;
    std::vector<std::string> exitNotes_;
    Machine* previous_ = nullptr;
};

}  // namespace gm::platform
