#include "key_script_option.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <variant>

#include "output_files.h"

namespace gm::app {

namespace fs = std::filesystem;

namespace {

// A key script is typed by a person or written by a tool: a megabyte is far beyond any, and a
// device (/dev/zero, /dev/urandom) would never end.
constexpr std::uintmax_t kMostKeyFileBytes = 1024 * 1024;

// The key file's text, or why it cannot be a key script.
std::variant<std::string, std::string> readKeyFile(const fs::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::variant<std::string, std::string>(std::in_place_index<1>, std::strerror(errno));
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0)
        why = std::strerror(errno);
    else if (S_ISDIR(st.st_mode))
        why = "it is a folder";
    else if (!S_ISREG(st.st_mode))
        why = "it is not a regular file";
    else if (static_cast<std::uintmax_t>(st.st_size) > kMostKeyFileBytes)
        why = "it is larger than 1 MB";
    std::string text;
    if (why.empty()) {
        // Read no more than the limit allows, should the file grow meanwhile.
        text.resize(static_cast<std::size_t>(kMostKeyFileBytes) + 1);
        std::size_t got = 0;
        while (got < text.size()) {
            ssize_t n = ::read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) why = std::strerror(errno);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
        text.resize(got);
        if (got > kMostKeyFileBytes) why = "it is larger than 1 MB";
    }
    ::close(fd);
    if (!why.empty()) return std::variant<std::string, std::string>(std::in_place_index<1>, why);
    return std::variant<std::string, std::string>(std::in_place_index<0>, std::move(text));
}

}  // namespace

std::optional<KeyScriptOption> keyScript(const HostOptions& options) {
    KeyScriptOption script;
    std::optional<std::string> text = options.keys;
    if (options.keysFile) {
        auto fileText = readKeyFile(*options.keysFile);
        if (fileText.index() == 1) {
            std::cerr << "glowmarquee: cannot read key script " << *options.keysFile << ": "
                      << std::get<1>(fileText) << "\n";
            return std::nullopt;
        }
        const std::string& read = std::get<0>(fileText);
        text = text ? *text + " " + read : read;
    }
    if (text) {
        auto result = headless::parseKeyScript(*text);
        if (auto* e = std::get_if<headless::ScriptError>(&result)) {
            std::cerr << "glowmarquee: key script: " << e->message << "\n";
            return std::nullopt;
        }
        script.given = true;
        script.tokens = std::get<std::vector<headless::ScriptToken>>(result);
    }
    // The dump folder first: the report may be meant to go into it.
    std::error_code ec;
    if (options.dumpDir) fs::create_directories(*options.dumpDir, ec);
    if (options.report) {
        if (auto why = whyCannotWrite(*options.report)) {
            std::cerr << "glowmarquee: cannot write report " << *options.report << ": " << *why
                      << "\n";
            return std::nullopt;
        }
    }
    return script;
}

}  // namespace gm::app
