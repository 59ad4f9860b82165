#pragma once
// The services of the PC as the station calls them: BIOS video and keyboard (INT 10h, INT 16h),
// DOS console, files, date and time (INT 21h), interrupt vectors, the mouse driver (INT 33h) and
// the I/O ports. Every call goes to the running Machine.
//
// Waiting is polling: a poll that finds nothing (no key, the same retrace state, no byte at the
// UART) lets the machine idle until something could have changed.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_types.h"
#include "platform/frame_observer.h"
#include "platform/video.h"

namespace gm::bios {

using platform::CursorPos;
using platform::CursorShape;

// INT 10h
void setVideoMode(std::uint8_t mode);
std::uint8_t videoMode();
void setCursorPosition(std::uint8_t row, std::uint8_t column, std::uint8_t page = 0);
CursorPos cursorPosition(std::uint8_t page = 0);
void setCursorShape(CursorShape shape);
CursorShape cursorShape();
void setDisplayPage(std::uint8_t page);
// Character (low byte) and attribute (high byte) at the cursor.
std::uint16_t readCharAttr(std::uint8_t page = 0);
void writeCharAttr(std::uint8_t ch, std::uint8_t attr, int count = 1, std::uint8_t page = 0);
void teletype(std::uint8_t ch, std::uint8_t colour = 3);
void scrollUp(CursorPos topLeft, CursorPos bottomRight, int lines, std::uint8_t attr);
// Draws an 8x8 pattern into a graphics-mode text cell; `standIn` is how text dumps show it.
void drawCellPattern(int row, int column, const std::array<std::uint8_t, 8>& rows,
                     std::uint8_t colour, char32_t standIn);

// Video memory at B800h.
std::uint8_t peekVideo(std::size_t offset);
void pokeVideo(std::size_t offset, std::uint8_t value);
// Copies `bytes` into video memory at `offset` in one step.
void copyToVideo(std::size_t offset, std::span<const std::uint8_t> bytes);
void copyFromVideo(std::size_t offset, std::span<std::uint8_t> into);
// All 16 KB (with the mode-4 text layer, see VideoMemoryCopy) to a save area and back.
using platform::VideoMemoryCopy;
void saveVideoMemory(VideoMemoryCopy& into);
void restoreVideoMemory(const VideoMemoryCopy& from);

// INT 16h. `function` 00h/10h: wait for a key; the enhanced function 10h passes every code, 00h
// maps the grey keys' E0h character to 00h.
std::uint16_t waitKey(std::uint8_t function = 0x00);
// Function 01h/11h: the next key without removing it, or nullopt.
std::optional<std::uint16_t> peekKey(std::uint8_t function = 0x01);
std::uint8_t shiftFlags();

// Timer ticks since the machine started.
std::uint32_t tickCount();

}  // namespace gm::bios

namespace gm::dos {

using platform::DosDate;
using platform::DosError;
using platform::DosResult;
using platform::DosTime;
using platform::FileStamp;
using platform::FoundFile;
using platform::OpenMode;
using platform::SeekFrom;

// Console output: function 02h, 09h (text up to "$"), 06h.
void writeChar(std::uint8_t ch);
void writeString(std::string_view text);
void directOutput(std::uint8_t ch);
// Console input. Extended keys read as 00h, then their scan code.
std::uint8_t readCharEcho();                // 01h: waits, echoes, Ctrl-C breaks
std::uint8_t readCharNoEcho();              // 08h: waits, Ctrl-C breaks
std::uint8_t readCharRaw();                 // 07h: waits, no Ctrl-C check
std::optional<std::uint8_t> directInput();  // 06h with DL=FFh: never waits
// 0Ch: empties the keyboard buffer, then runs input function 01h, 06h, 07h or 08h (others: none).
std::optional<std::uint8_t> flushAndInput(std::uint8_t function);
void flushKeyboard();

DosDate getDate();
bool setDate(int year, int month, int day);
DosTime getTime();
bool setTime(int hour, int minute, int second, int hundredths = 0);

DosError changeDirectory(std::string_view path);
std::string currentDirectory();
DosError makeDirectory(std::string_view path);
DosResult<std::uint16_t> create(std::string_view path, std::uint8_t attributes = 0);
DosResult<std::uint16_t> open(std::string_view path, OpenMode mode);
DosResult<std::uint16_t> read(std::uint16_t handle, std::span<std::uint8_t> into);
DosResult<std::uint16_t> write(std::uint16_t handle, std::span<const std::uint8_t> bytes);
DosResult<std::uint32_t> seek(std::uint16_t handle, std::int32_t offset, SeekFrom from);
DosError close(std::uint16_t handle);
// Closes a file made with create() without putting it in place (the old file stays).
DosError abandon(std::uint16_t handle);
DosResult<FileStamp> fileStamp(std::uint16_t handle);
DosError setFileStamp(std::uint16_t handle, FileStamp stamp);
DosError remove(std::string_view path);
DosError rename(std::string_view from, std::string_view to);
DosResult<std::uint8_t> attributes(std::string_view path);
DosError setAttributes(std::string_view path, std::uint8_t attributes);
DosResult<FoundFile> findFirst(std::string_view pattern, std::uint8_t attributeMask = 0);
DosResult<FoundFile> findNext();

// Function 4Ch: ends the program with `status`.
[[noreturn]] void terminate(int status);

}  // namespace gm::dos

namespace gm::pc {

using platform::FarPtr;

std::uint8_t in(std::uint16_t port);
void out(std::uint16_t port, std::uint8_t value);
void disableInterrupts();
void enableInterrupts();
// Lets the machine idle until the next event (a tick, input): for waits that poll nothing else.
void idle();
// An empty count-down loop of `passes` passes (LOOP over CX, repeated): costs passes x
// kCountdownPassTime of program time (clock.h).
void countdownLoop(std::uint64_t passes);

using Handler = void (*)();
// INT 1Ch and INT 23h; each returns the handler it replaces.
Handler setTickVector(Handler h);
Handler setBreakVector(Handler h);
// INT 33h vector and the byte it points to, as the mouse driver test reads them.
FarPtr mouseVector();
std::uint8_t mouseVectorByte();

// INT 33h driver functions.
int mouseReset();
struct MouseState {
    int x, y;
    std::uint8_t buttons;
};
// Position and the buttons down, or pressed since the last call (a quick click is seen once).
MouseState mouseState();
void mouseSetPosition(int x, int y);
void mouseSetLimits(int minX, int maxX, int minY, int maxY);

// A whole frame of `area` (mode-4 pixels) is in video memory now: for a recorder of the screen.
void noteFrameShown(platform::ScreenArea area);
// The host's lines for the user at start-up (a serial port that could not be opened), each once.
std::vector<std::string> takeHostNotes();

// The station's own remark on the serial port at `base` (a time limit reached, ESC, a lost
// carrier), for the protocol trace; nothing where no UART is.
void noteOnLine(std::uint16_t base, const std::string& text);
// Why the serial port at `base` is not open (busy, refused, no such device), in the user's words;
// nullopt while it is open or still opening, and where no UART is.
std::optional<std::string> portNotOpen(std::uint16_t base);

// How the program ended, for the automation report: noted before the program terminates.
void noteInternalError(int code);
void noteSecurityRefusal();
void noteDiskError();
// What the host said about the file of the DOS service that failed last (its path and the
// reason), after `what`, for stderr when the program has ended: the screens keep their DOS texts.
void noteFileFault(std::string_view what);
// The host's account of the DOS file service that failed last, if any (DosFiles::lastFault).
std::optional<platform::HostFault> lastFileFault();

}  // namespace gm::pc
