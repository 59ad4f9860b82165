#pragma once
// Start-up step 2: the key script of --keys and --keys-file (the file's text after the option's),
// parsed before anything is taken over. A refusal is printed and the start stops.

#include <optional>
#include <vector>

#include "headless/key_script.h"
#include "host_options.h"

namespace gm::app {

struct KeyScriptOption {
    bool given = false;  // --keys or --keys-file was there (an empty script too)
    std::vector<headless::ScriptToken> tokens;
};

// The script, or nothing when its file cannot be read or it does not parse; checks that the
// report can be written and makes the dump folder, the other outputs a script run names.
std::optional<KeyScriptOption> keyScript(const HostOptions& options);

}  // namespace gm::app
