/*
 * Parses the input as a key script and traps when a parsed shot token's name contains a slash. A
 * script that gives no token list passes without further checks.
 */
#include <string_view>

#include "headless/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto result =
        gm::headless::parseKeyScript(std::string_view(reinterpret_cast<const char*>(data), size));
    if (auto* tokens = std::get_if<std::vector<gm::headless::ScriptToken>>(&result)) {
        for (const auto& t : *tokens)
            if (auto* shot = std::get_if<gm::headless::ShotToken>(&t))
                if (shot->name.find('/') != std::string::npos)
                    __builtin_trap();  // names stay file names
    }
    return 0;
}
