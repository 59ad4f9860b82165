/*
 * Reads a master code from standard input, checks its form and prints its hash alone on standard
 * output, with prompts and errors on standard error so that the output can be redirected.
 */
#include "hash_code.h"

#include <unistd.h>

#include <iostream>
#include <string>

#include "host/code_hash.h"
#include "host/echo_off.h"

namespace gm::app {

namespace {

constexpr std::size_t kMasterCodeLength = 9;

}  // namespace

int printCodeHash() {
    bool terminal = isatty(STDIN_FILENO);
    if (terminal) std::cerr << "Master code (9 characters): " << std::flush;
    std::string code;
    {
        // Lives only for this block, so echo is back before anything else is printed.
        platform::EchoOff quiet;
        std::getline(std::cin, code);
    }
    if (code.ends_with('\r')) code.pop_back();  // a line ended CR LF, as from DOS or Windows
    if (terminal) std::cerr << "\n";
    bool wellFormed = code.size() == kMasterCodeLength;
    // Bytes are compared unsigned, so those from 80h up pass. The length counts bytes too: an
    // accented letter in UTF-8 takes two of the nine.
    for (unsigned char c : code) wellFormed = wellFormed && c >= 0x20 && c != 0x7F;
    if (!wellFormed) {
        code.assign(code.size(), '\0');
        std::cerr << "glowmarquee: the master code is exactly 9 characters, none of them a control "
                     "character\n";
        return 2;
    }
    auto hash = platform::hashCode(code);
    code.assign(code.size(), '\0');
    if (!hash) {
        std::cerr << "glowmarquee: not enough memory to hash the code\n";
        return 70;
    }
    std::cout << *hash << "\n";
    if (terminal)
        std::cerr << "Put it in glowmarquee.toml as: master_code_hash = \"" << *hash << "\"\n";
    return 0;
}

}  // namespace gm::app
