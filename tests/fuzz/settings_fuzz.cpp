/*
 * Writes the input out as a settings file, has loadSettings read it, and traps when a success
 * leaves the scale outside 1 to 8 or an error does not name the file.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    struct Scratch {
        std::filesystem::path file = std::filesystem::temp_directory_path() /
                                     ("gm-fuzz-settings-" + std::to_string(::getpid()) + ".toml");
        ~Scratch() { std::filesystem::remove(file); }
    };
    // Static, so the inputs of one process reuse one file, removed at normal exit.
    static const Scratch scratch;
    const std::filesystem::path& file = scratch.file;
    {
        // The inner block closes the stream, so the bytes are written out before loadSettings
        // opens the file.
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    gm::platform::HostSettings s;
    auto err = gm::platform::loadSettings(file, s);
    // Whatever was read is within its ranges; an error names the file.
    if (!err && (s.scale < 1 || s.scale > 8)) __builtin_trap();
    if (err && err->message.find(file.string()) == std::string::npos) __builtin_trap();
    return 0;
}
