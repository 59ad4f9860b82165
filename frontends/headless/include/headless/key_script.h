#pragma once
// Key scripts: what automation types into the station.
//
//   F1 Enter "HELLO" Ctrl-F8 wait=2.5 shot=menu Alt-PgUp
//
// Tokens are separated by blanks. A key name (see platform keyByName) is one keystroke; a
// double-quoted string (with \" and \\) is typed character by character; wait=SECONDS lets that
// much program time pass before the next token; shot=NAME dumps the screen when reached;
// until="TEXT" holds the next token until TEXT shows within one row of the screen.
// mouse=X,Y moves the mouse to X,Y in the mouse driver's 640x200 coordinates; click=left,
// click=right or click=both presses those buttons where the mouse is, and they come up again
// before the next token. The program gets a look at each mouse token before the token after it.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/clock.h"
#include "platform/keyboard.h"

namespace gm::headless {

struct KeyToken {
    platform::KeyStroke key;
};
struct WaitToken {
    platform::Nanos duration;
};
struct ShotToken {
    std::string name;
};
struct UntilToken {
    std::string text;  // UTF-8, as the screen's rows are read (code page 437 decoded)
};
struct MouseToken {
    int x = 0, y = 0;  // driver coordinates: 0-639, 0-199
};
struct ClickToken {
    std::uint8_t buttons = 0;  // 1 left, 2 right, 3 both
};
using ScriptToken =
    std::variant<KeyToken, WaitToken, ShotToken, UntilToken, MouseToken, ClickToken>;

struct ScriptError {
    std::string message;  // names the offending token
};

// Parses a whole script; strings become one KeyToken a character.
std::variant<std::vector<ScriptToken>, ScriptError> parseKeyScript(std::string_view script);

}  // namespace gm::headless
