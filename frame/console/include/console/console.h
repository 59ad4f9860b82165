#pragma once
// Console primitives every screen is built from: the screen painter, cursor control, key reading,
// line input with character classes, the in-place field editor, status-line helpers and the beep.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/screen_record.h"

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

// Console state shared by the primitives (one instance, program-wide).
struct ConsoleState {
    bios::CursorPos cursorPosition;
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
extern ConsoleState console;

// 79 spaces.
extern const std::string_view BLANK_LINE;

void setTextMode();
void displayOn();
void displayOffForPainting();
void paintScreen(ScreenRecordList list);
void setCursor(std::uint8_t row, std::uint8_t column);
void hideCursor();
void showCursor();
void cursorRight();
void cursorLeft();
// BIOS wait for key (function 00h), shift flags into console.shiftState; Ctrl-C quits.
std::uint16_t readKey();
void flushKeyboard();
void beepAndFlush();
// Returns console.inputBuffer/inputCount as the data model describes.
void readLine(std::uint8_t maxLength, std::uint8_t characterClass);
enum class EditEnd { Enter, Escape };
EditEnd editField(std::uint8_t length, std::uint8_t characterClass, bios::CursorPos start,
                  std::uint8_t* destination);
void clearStatusLine();
void recolourSpan(bios::CursorPos start, std::uint16_t cells, std::uint8_t attribute);
// Text up to "$" (or the end of the view), through DOS console output.
void printText(std::string_view text);
void printChar(std::uint8_t ch);
void printHexWordAtTopLeft(std::uint16_t value);
// Prints `question`, then reads until yes (Y/y, "Y" echoed) or no (N/n/ESC).
bool confirm(std::string_view question);

}  // namespace gm::console

namespace gm {
// The single exit of the program: text mode, modem hang-up, vectors restored, DOS terminate.
[[noreturn]] void quitProgram();
// Restores the timer-tick and Ctrl-C vectors and terminates with `status`.
[[noreturn]] void restoreVectorsAndExit(int status = 0);
}  // namespace gm
