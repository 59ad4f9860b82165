#pragma once
// Steps both selection screens share: keeping the editor's graphics screen while a text screen
// is over it, the message row, and reading a whole file through DOS.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pc.h"

namespace gm::graphics::library {

// Saves the video mode, the 16 KB of video memory (with the graphics text layer) and the cursor
// when made; puts them back, with the sign's palette, when destroyed, so the editor's graphics
// screen returns as it was.
class KeptGraphicsScreen {
  public:
    KeptGraphicsScreen();
    ~KeptGraphicsScreen();
    KeptGraphicsScreen(const KeptGraphicsScreen&) = delete;
    KeptGraphicsScreen& operator=(const KeptGraphicsScreen&) = delete;

  private:
    std::uint8_t mode_;
    bios::CursorPos cursor_;
    bios::CursorShape cursorShape_;
    bios::VideoMemoryCopy memory_;
};

// Where a step of a library or font screen leads: back to the editor, or on in the list.
enum class Next { Editor, List };

// `text` on row 19 from `column`; then one key; the row is cleared again. Esc leads back to the
// editor, any other key to the list (Ctrl-C ends the program while the key is read).
Next showMessage(std::string_view text, std::uint8_t column);
// Row 19, or a question row, blank again in its painted colour.
void clearRow(std::uint8_t row, std::uint8_t attribute);

// Reads at most `most` bytes of the file at `path`. The DOS error of open or read.
dos::DosResult<std::vector<std::uint8_t>> readWholeFile(std::string_view path, std::size_t most);

// What readLine took, without its CR, in upper case.
std::string typedUpper();

}  // namespace gm::graphics::library
