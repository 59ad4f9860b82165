#pragma once
// Console primitives every screen is built from: the screen painter, cursor control, key reading,
// line input with character classes, the in-place field editor, status-line helpers and the beep.
//
// All of them work on display page 0 of the text screen and keep the console state below; none
// can fail. A refused key is always answered with beepAndFlush.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/pc.h"
#include "screen_record/screen_record.h"

namespace gm::console {

// Key codes the program compares against (all 16 bits).
namespace Key {
inline constexpr std::uint16_t F1 = 0x3B00, F2 = 0x3C00, F3 = 0x3D00, F4 = 0x3E00, F5 = 0x3F00,
                               F6 = 0x4000, F7 = 0x4100, F8 = 0x4200, F9 = 0x4300, F10 = 0x4400;
inline constexpr std::uint16_t ShiftTab = 0x0F00, Home = 0x4700, Up = 0x4800, PgUp = 0x4900,
                               Left = 0x4B00, Right = 0x4D00, End = 0x4F00, Down = 0x5000,
                               PgDn = 0x5100, Ins = 0x5200, Del = 0x5300, AltPgUp = 0x9900,
                               AltPgDn = 0xA100;
}  // namespace Key
// Characters compared on the low byte only.
namespace Char {
inline constexpr std::uint8_t Esc = 0x1B, Enter = 0x0D, Backspace = 0x08, Tab = 0x09, CtrlC = 0x03;
}
// The character of a key code (its low byte); 00h for function, cursor and other extended keys.
inline std::uint8_t charOf(std::uint16_t key) {
    return static_cast<std::uint8_t>(key & 0xFF);
}

// Character classes of readLine and editField. Any value not listed behaves as Phone.
namespace CharClass {
inline constexpr std::uint8_t Any = 0x00;  // every character (free text); the only one with space
inline constexpr std::uint8_t Name = 'A';  // A-Z a-z 0-9 _
inline constexpr std::uint8_t File = 'F';  // as Name plus "-"
inline constexpr std::uint8_t Pattern = 'G';   // as File plus "?"
inline constexpr std::uint8_t Path = 'X';      // as File plus ":" and "\"
inline constexpr std::uint8_t Number = 'N';    // 0-9
inline constexpr std::uint8_t DateTime = 'D';  // 0-9 ":" "/"
inline constexpr std::uint8_t Phone = 'P';     // 0-9 "@" "," "-" "W" (a typed "w" is stored as "W")
}  // namespace CharClass

// True when `characterClass` accepts `ch` as typed input.
bool classAccepts(std::uint8_t characterClass, std::uint8_t ch);
// The byte stored for an accepted `ch`: "w" becomes "W" in the Phone class, all else as typed.
std::uint8_t storedCharacter(std::uint8_t characterClass, std::uint8_t ch);

// Console state shared by the primitives (one instance, program-wide).
struct ConsoleState {
    bios::CursorPos cursorPosition;        // last position set with setCursor
    std::uint8_t videoModeControl = 0x01;  // 01h text mode 3, 02h graphics mode 4
    std::uint8_t displayPage = 0;
    std::uint8_t shiftState = 0;  // BIOS shift flags read right after the last key
    std::uint8_t highlightAttribute = 0;
    std::uint16_t spanLength = 0;
    std::array<std::uint8_t, 98> inputBuffer{};
    std::uint8_t inputMaxLength = 0;
    std::uint8_t inputCount = 0;
    std::uint8_t inputClass = 0;
    bios::CursorPos fieldStart;
    std::uint8_t* fieldDestination = nullptr;
};
extern ConsoleState& console;

// 79 spaces.
extern const std::string_view BLANK_LINE;

// BIOS mode 3 (80x25, 16 colours), which clears the screen; videoModeControl = 01h.
void setTextMode();
// Port 3D8h = videoModeControl OR 08h: display on, blinking off (backgrounds 8-15 never show).
void displayOn();
// Blanks the display (port 3D8h = videoModeControl AND F7h) unless diagnosticMode, which keeps it
// on.
void displayOffForPainting();
// Sets text mode and paints the list with the display blanked (see screen_record.h); afterwards
// the cursor is hidden (unless diagnosticMode) and the display is on.
void paintScreen(ScreenRecordList list);
void setCursor(std::uint8_t row, std::uint8_t column);
// Start line OR 18h: the cursor sits below the cell.
void hideCursor();
// Start line AND 07h.
void showCursor();
// One cell right or left, wrapping between the end of a row and the start of the next (80 columns
// in mode 3, 40 in modes 1 and 4). The cursor does not move past the first or the last cell.
void cursorRight();
void cursorLeft();
// BIOS wait for key (function 00h), shift flags into console.shiftState; Ctrl-C quits.
std::uint16_t readKey();
// Empties the keyboard buffer (DOS 0Ch without an input function).
void flushKeyboard();
// BEL through DOS direct console output, then flushKeyboard: the answer to every refused key.
void beepAndFlush();
// Reads a line into console.inputBuffer: at most maxLength - 1 characters of the class, then the
// CR. console.inputCount counts the bytes stored including the CR; 0 after ESC, so inputCount <= 1
// means nothing was typed. Type-ahead is discarded before every character. maxLength 1-98.
void readLine(std::uint8_t maxLength, std::uint8_t characterClass);
enum class EditEnd { Enter, Escape };
// Edits a field of `length` cells (1-98) in place, overwriting. The caller has put the field's
// contents, padded with spaces to `length`, into console.inputBuffer, shown them at `start` and
// placed the cursor there. Enter after a change sets dataChanged and copies the field to
// `destination` (when not null); ESC clears dataChanged and leaves `destination` untouched.
// console.inputCount holds the cursor position number when Enter was pressed.
EditEnd editField(std::uint8_t length, std::uint8_t characterClass, bios::CursorPos start,
                  std::uint8_t* destination);
EditEnd editField(std::uint8_t length, std::uint8_t characterClass, bios::CursorPos start,
                  char* destination);
// Row 21 blanked with BLANK_LINE; the cursor is left after the blanks.
void clearStatusLine();
// Gives `cells` cells from `start` the attribute, keeping their characters; then the cursor is
// set back to `start` and hidden.
void recolourSpan(bios::CursorPos start, std::uint16_t cells, std::uint8_t attribute);
// Text up to "$" (or the end of the view), through DOS console output: written at the cursor,
// keeping the attribute in each cell; CR, LF, BS and BEL are controls.
void printText(std::string_view text);
// printText at row, column of the display page.
void printTextAt(std::uint8_t row, std::uint8_t column, std::string_view text);
void printChar(std::uint8_t ch);
// Writes `ch` into the cell at the cursor in the colour the cell already has; the cursor stays.
// Unlike printChar no byte acts as a control and nothing scrolls.
void putCharKeepingColour(std::uint8_t ch);
// Four upper-case hexadecimal digits at row 0, column 0.
void printHexWordAtTopLeft(std::uint16_t value);
// Prints `question`, then reads characters without echo (Ctrl-C ends the program) until yes
// (Y or y; "Y" is echoed) or no (N, n or ESC); any other key beeps.
bool confirm(std::string_view question);

}  // namespace gm::console

namespace gm {
// The single exit of the program: text mode, modem hang-up, vectors restored, DOS terminate with
// ExitStatus::kQuit. Also the Ctrl-C (INT 23h) handler.
[[noreturn]] void quitProgram();
// The same way out after a disk error the program cannot go on from (the store's "ERROR on disk
// file ..." screens), ending with ExitStatus::kDiskError, so that automation sees the failure.
[[noreturn]] void quitAfterDiskError();
// Restores the timer-tick and Ctrl-C vectors (those that were taken over) and terminates with
// `status` (ExitStatus in program_state.h).
[[noreturn]] void restoreVectorsAndExit(int status = 0);
}  // namespace gm
