#pragma once
// Key scripts: what automation types into the station.
//
//   F1 Enter "HELLO" Ctrl-F8 wait=2.5 shot=menu Alt-PgUp
//
// Tokens are separated by blanks. A key name (see platform keyByName) is one keystroke; a
// double-quoted string (with \" and \\) is typed character by character; wait=SECONDS lets that
// much program time pass before the next token; shot=NAME dumps the screen when reached;
// until="TEXT" holds the next token until TEXT shows within one row of the screen.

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
using ScriptToken = std::variant<KeyToken, WaitToken, ShotToken, UntilToken>;

struct ScriptError {
    std::string message;  // names the offending token
};

// Parses a whole script; strings become one KeyToken a character.
std::variant<std::vector<ScriptToken>, ScriptError> parseKeyScript(std::string_view script);

}  // namespace gm::headless
