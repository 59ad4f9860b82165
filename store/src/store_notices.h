#pragma once
// The data store's notices on the console: the loaders' waits and the fatal disk-error screen.

#include <cstdint>
#include <string_view>

namespace gm::store {

// Text mode, `value` in hex at the top left, `text`, the key prompt; after a key, quitProgram.
[[noreturn]] void showDiskErrorAndQuit(std::string_view text, std::uint16_t value);

// The RAMDISK error of loading with `kind` ("(.aMESSAGE)" or "(USER GRAPHICS)"), then a wait for
// Enter or ESC with the keyboard buffer emptied first; Ctrl-C ends the program.
void showRamDiskEnd(std::string_view kind);

// The limit text and its prompt, then a wait for any key; Ctrl-C ends the program.
void showLimitReached(std::string_view limitText);

}  // namespace gm::store
