/*
 * Takes the input as one DOS path and resolves it against a scratch tree in the temporary folder:
 * a station folder, and drive B on a floppy folder. The tree and the DosFiles over it are built on
 * the first call and shared by later ones.
 */
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dos_files.h"

// Every path the program may be handed resolves inside the folders of its drives, or fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    struct Scratch {
        fs::path root;
        Scratch() {
            fs::path r = fs::temp_directory_path() / ("gm-fuzz-dos-" + std::to_string(::getpid()));
            fs::create_directories(r / "station/message");
            fs::create_directories(r / "floppy");
            // Made canonical because results are compared with it as text; a temporary folder
            // reached through a symbolic link would otherwise never match.
            root = fs::weakly_canonical(r);
        }
        ~Scratch() { fs::remove_all(root); }
    };
    static const Scratch scratch;
    const fs::path& root = scratch.root;
    // Built after scratch, so it is destroyed before the tree is removed.
    static gm::platform::DosFiles dos(
        gm::platform::DriveMap{root / "station", {{'B', root / "floppy"}}}, root / "station");
    std::string path(reinterpret_cast<const char*>(data), size);
    if (path.find('\0') != std::string::npos) return 0;
    auto host = dos.hostPath(path);
    if (host) {
        fs::path p = fs::weakly_canonical(*host);
        std::string s = p.string();
        if (s.rfind((root / "station").string(), 0) != 0 &&
            s.rfind((root / "floppy").string(), 0) != 0)
            __builtin_trap();
    }
    // The results are ignored; these calls only have to survive any text.
    gm::platform::dosWildcardMatch(path, "HELLO.MSG");
    gm::platform::dosNameOf(path, true);
    return 0;
}
