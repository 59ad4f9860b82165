// The PC services, routed to the running machine.

#include "platform/pc.h"

#include <cstring>

#include "platform/machine.h"

namespace gm {

using platform::Machine;

namespace {
// The machine is looked up on every call, and Machine::current throws when none is running.
Machine& m() {
    return Machine::current();
}
// For calls that count as progress by the program. Due ticks and a pending break are handled
// first, so this may leave by ProgramExit before the call has any effect. Noting work keeps the
// next fruitless poll from being treated as idle waiting; plain queries use m() instead.
Machine& work() {
    Machine& mc = Machine::current();
    mc.service();
    mc.noteWork();
    return mc;
}
}  // namespace

namespace bios {

void setVideoMode(std::uint8_t mode) {
    work().video().setMode(mode);
}
std::uint8_t videoMode() {
    return m().video().mode();
}
void setCursorPosition(std::uint8_t row, std::uint8_t column, std::uint8_t page) {
    work().video().setCursorPosition(page, CursorPos{row, column});
}
CursorPos cursorPosition(std::uint8_t page) {
    return m().video().cursorPosition(page);
}
void setCursorShape(CursorShape shape) {
    work().video().setCursorShape(shape);
}
CursorShape cursorShape() {
    return m().video().cursorShape();
}
void setDisplayPage(std::uint8_t page) {
    work().video().setDisplayPage(page);
}
std::uint16_t readCharAttr(std::uint8_t page) {
    return m().video().readCharAttr(page);
}
void writeCharAttr(std::uint8_t ch, std::uint8_t attr, int count, std::uint8_t page) {
    work().video().writeCharAttr(page, ch, attr, count);
}
void teletype(std::uint8_t ch, std::uint8_t colour) {
    work().video().teletype(ch, colour);
}
void scrollUp(CursorPos topLeft, CursorPos bottomRight, int lines, std::uint8_t attr) {
    work().video().scrollUp(topLeft, bottomRight, lines, attr);
}
void drawCellPattern(int row, int column, const std::array<std::uint8_t, 8>& rows,
                     std::uint8_t colour, char32_t standIn) {
    work().video().drawCellPattern(row, column, rows, colour, standIn);
}

std::uint8_t peekVideo(std::size_t offset) {
    return m().video().peek(offset);
}
void pokeVideo(std::size_t offset, std::uint8_t value) {
    work().video().poke(offset, value);
}
void copyToVideo(std::size_t offset, std::span<const std::uint8_t> bytes) {
    // Offsets wrap at the end of video memory. These writes go straight into the memory, so the
    // change has to be announced once the block is complete, or the front-end might not be given
    // the new screen.
    auto& v = work().video();
    auto ram = v.ram();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        ram[(offset + i) % platform::kVideoRamSize] = bytes[i];
    v.markChanged();
}
void copyFromVideo(std::size_t offset, std::span<std::uint8_t> into) {
    auto ram = m().video().ram();
    for (std::size_t i = 0; i < into.size(); ++i)
        into[i] = ram[(offset + i) % platform::kVideoRamSize];
}

void saveVideoMemory(VideoMemoryCopy& into) {
    m().video().copyMemory(into);
}
void restoreVideoMemory(const VideoMemoryCopy& from) {
    work().video().restoreMemory(from);
}

// Functions below 10h see the grey keys of an enhanced keyboard as plain extended keys: code 48E0h
// is returned as 4800h. From 10h up the code is unchanged.
std::uint16_t waitKey(std::uint8_t function) {
    std::uint16_t code = m().waitKey().code;
    if (function < 0x10 && (code & 0xFF) == 0xE0) code &= 0xFF00;
    return code;
}

// The key stays in the buffer, and the same E0h rule as in waitKey applies so that both report one
// code for it. An empty buffer counts as a failed poll, which may let time pass.
std::optional<std::uint16_t> peekKey(std::uint8_t function) {
    auto k = m().peekKey();
    if (!k) return std::nullopt;
    std::uint16_t code = k->code;
    if (function < 0x10 && (code & 0xFF) == 0xE0) code &= 0xFF00;
    return code;
}

std::uint8_t shiftFlags() {
    m().service();
    return m().keyboard().shiftFlags();
}

std::uint32_t tickCount() {
    // Ticks that are due run first, so a program looping on the count sees it move.
    m().service();
    return static_cast<std::uint32_t>(m().ticks());
}

}  // namespace bios

namespace dos {

namespace {

// The next character of DOS console input: extended keys give 00h and then their scan code.
std::uint8_t nextInputChar() {
    Machine& mc = m();
    // The second half of an extended key comes before any new key. It must be cleared as it is
    // handed out, or it would be returned forever.
    if (auto& scan = mc.pendingScanCode()) {
        std::uint8_t s = *scan;
        scan.reset();
        return s;
    }
    std::uint16_t code = mc.waitKey().code;
    std::uint8_t ch = static_cast<std::uint8_t>(code & 0xFF);
    // Both 00h and E0h mark an extended key. Code 48E0h gives 00h now and 48h on the next call.
    if (ch == 0 || ch == 0xE0) {
        mc.pendingScanCode() = static_cast<std::uint8_t>(code >> 8);
        return 0;
    }
    return ch;
}

// Ctrl-C does not return from here, since breakProgram ends by throwing ProgramExit even when a
// break handler returns.
std::uint8_t checked(std::uint8_t ch) {
    if (ch == 0x03) m().breakProgram();
    return ch;
}

}  // namespace

void writeChar(std::uint8_t ch) {
    Machine& mc = work();
    mc.consoleOutput(ch);
    mc.video().teletype(ch, 3);
}

void writeString(std::string_view text) {
    Machine& mc = work();
    for (char c : text) {
        // The "$" ends the string and is not printed; text without one is printed whole.
        if (c == '$') break;
        auto ch = static_cast<std::uint8_t>(c);
        mc.consoleOutput(ch);
        mc.video().teletype(ch, 3);
    }
}

void directOutput(std::uint8_t ch) {
    writeChar(ch);
}

std::uint8_t readCharEcho() {
    std::uint8_t ch = checked(nextInputChar());
    // The 00h that announces an extended key is not echoed.
    if (ch != 0) writeChar(ch);
    return ch;
}

std::uint8_t readCharNoEcho() {
    return checked(nextInputChar());
}
// Unlike readCharNoEcho, this hands Ctrl-C to the program as 03h.
std::uint8_t readCharRaw() {
    return nextInputChar();
}

std::optional<std::uint8_t> directInput() {
    Machine& mc = m();
    // The pending scan code is tested first, as it is no longer in the keyboard buffer. A returned
    // 00h means an extended key, while nullopt means no key at all.
    if (!mc.pendingScanCode() && !mc.keyAvailable()) return std::nullopt;
    return nextInputChar();
}

void flushKeyboard() {
    Machine& mc = work();
    mc.keyboard().flush();
    // Without this, the scan code of a key already half read would survive the flush and appear as
    // a character.
    mc.pendingScanCode().reset();
}

// Function numbers not listed only flush. Function 06h can also give nullopt, when no key has
// arrived since the flush.
std::optional<std::uint8_t> flushAndInput(std::uint8_t function) {
    flushKeyboard();
    switch (function) {
        case 0x01: return readCharEcho();
        case 0x06: return directInput();
        case 0x07: return readCharRaw();
        case 0x08: return readCharNoEcho();
        default: return std::nullopt;
    }
}

DosDate getDate() {
    return m().date();
}
bool setDate(int year, int month, int day) {
    return work().setDate(year, month, day);
}
DosTime getTime() {
    return m().time();
}
bool setTime(int hour, int minute, int second, int hundredths) {
    return work().setTime(hour, minute, second, hundredths);
}

// The file calls go through work(), so a pending break ends the program before the operation
// starts, not halfway through it.
DosError changeDirectory(std::string_view path) {
    return work().files().changeDirectory(path);
}
std::string currentDirectory() {
    return m().files().currentDirectory();
}
DosError makeDirectory(std::string_view path) {
    return work().files().makeDirectory(path);
}
DosResult<std::uint16_t> create(std::string_view path, std::uint8_t attributes) {
    return work().files().create(path, attributes);
}
DosResult<std::uint16_t> open(std::string_view path, OpenMode mode) {
    return work().files().open(path, mode);
}
DosResult<std::uint16_t> read(std::uint16_t handle, std::span<std::uint8_t> into) {
    return work().files().read(handle, into);
}
DosResult<std::uint16_t> write(std::uint16_t handle, std::span<const std::uint8_t> bytes) {
    return work().files().write(handle, bytes);
}
DosResult<std::uint32_t> seek(std::uint16_t handle, std::int32_t offset, SeekFrom from) {
    return work().files().seek(handle, offset, from);
}
DosError close(std::uint16_t handle) {
    return work().files().close(handle);
}
DosError abandon(std::uint16_t handle) {
    return work().files().abandon(handle);
}
DosResult<FileStamp> fileStamp(std::uint16_t handle) {
    return work().files().fileStamp(handle);
}
DosError setFileStamp(std::uint16_t handle, FileStamp stamp) {
    return work().files().setFileStamp(handle, stamp);
}
DosError remove(std::string_view path) {
    return work().files().remove(path);
}
DosError rename(std::string_view from, std::string_view to) {
    return work().files().rename(from, to);
}
DosResult<std::uint8_t> attributes(std::string_view path) {
    return work().files().attributes(path);
}
DosError setAttributes(std::string_view path, std::uint8_t attributes) {
    return work().files().setAttributes(path, attributes);
}
DosResult<FoundFile> findFirst(std::string_view pattern, std::uint8_t attributeMask) {
    return work().files().findFirst(pattern, attributeMask);
}
// Takes no search argument: it goes on from the state that files() keeps since findFirst.
DosResult<FoundFile> findNext() {
    return work().files().findNext();
}

// Leaves by throwing ProgramExit, which Machine::run catches. Destructors on the way run, and a
// catch-all handler in between must rethrow it.
void terminate(int status) {
    m().terminate(status);
}

}  // namespace dos

namespace pc {

// Uses m() because Machine::in does its own service and judges whether the read was a fruitless
// poll. Noting work here would make every poll look like progress, and the machine would not idle.
std::uint8_t in(std::uint16_t port) {
    return m().in(port);
}
void out(std::uint16_t port, std::uint8_t value) {
    m().out(port, value);
}
// Ticks do not run while interrupts are off. They are not lost either: enabling runs all that have
// come due, unless the timer is masked.
void disableInterrupts() {
    m().setInterruptsEnabled(false);
}
void enableInterrupts() {
    m().setInterruptsEnabled(true);
}
void idle() {
    m().idle();
}
void countdownLoop(std::uint64_t passes) {
    m().countdownLoop(passes);
}

// Returns the handler that was set before, so the caller can chain to it or put it back.
Handler setTickVector(Handler h) {
    return work().setTickHandler(h);
}
Handler setBreakVector(Handler h) {
    return work().setBreakHandler(h);
}
FarPtr mouseVector() {
    return m().mouse().vector();
}
std::uint8_t mouseVectorByte() {
    return m().mouse().byteAtVector();
}

int mouseReset() {
    return work().mouse().reset();
}
MouseState mouseState() {
    Machine& mc = m();
    mc.service();
    return MouseState{mc.mouse().x(), mc.mouse().y(), mc.mouse().takeButtons()};
}
void mouseSetPosition(int x, int y) {
    work().mouse().setPosition(x, y);
}
void mouseSetLimits(int minX, int maxX, int minY, int maxY) {
    Machine& mc = work();
    mc.mouse().setHorizontalLimits(minX, maxX);
    mc.mouse().setVerticalLimits(minY, maxY);
}

void noteFrameShown(platform::ScreenArea area) {
    m().frameShown(area);
}
std::vector<std::string> takeHostNotes() {
    return m().takeHostNotes();
}

void noteOnLine(std::uint16_t base, const std::string& text) {
    // A base address that belongs to no port is ignored.
    if (platform::Uart* u = m().uart(base)) u->note(text);
}
std::optional<std::string> portNotOpen(std::uint16_t base) {
    platform::Uart* u = m().uart(base);
    // The answer is nullopt both for an unknown port and for a link that reports no failure.
    return u ? u->link().notOpen() : std::nullopt;
}

// When several of these faults are noted, Machine::exitInfo reports an internal error before a
// security refusal, and that before a disk error, whatever order they came in.
void noteInternalError(int code) {
    m().noteInternalError(code);
}
void noteSecurityRefusal() {
    m().noteSecurityRefusal();
}
void noteDiskError() {
    m().noteDiskError();
}
std::optional<platform::HostFault> lastFileFault() {
    return m().files().lastFault();
}
// Uses the fault that files() holds at this moment, so it belongs right after the failing call.
// The note reads as the given text, the path and the system's message; without a fault it is the
// text alone.
void noteFileFault(std::string_view what) {
    Machine& mc = m();
    const auto& fault = mc.files().lastFault();
    std::string note(what);
    if (fault) note += ": " + fault->path + ": " + std::strerror(fault->error);
    mc.addExitNote(std::move(note));
}

}  // namespace pc

}  // namespace gm
