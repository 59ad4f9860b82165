/*
 * Copies the machine's console output to a file byte by byte through a callback.
 */
#include "transcript.h"

#include <iostream>

namespace gm::app {

bool Transcript::start(const std::optional<std::filesystem::path>& file,
                       platform::Machine& machine) {
    if (!file) return true;
    out_.open(*file, std::ios::binary | std::ios::trunc);
    if (!out_) {
        std::cerr << "glowmarquee: cannot write transcript " << *file << "\n";
        return false;
    }
    // The callback holds `this`, so the object must not move. Flushing each byte keeps the file
    // current.
    machine.onConsoleOutput = [this](std::uint8_t b) {
        out_.put(static_cast<char>(b));
        out_.flush();
    };
    return true;
}

}  // namespace gm::app
