// The layers the linker cannot see: system include paths are global, so a station library could
// include a host header and still build. Station code includes only the C++ standard library and
// headers of this tree; host interfaces (SDL, termios, curses, sockets, V4L2, POSIX and the rest)
// belong to platform/, host/ and the front-ends, and to the programs around the station.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Top-level folders that may reach the host. The fleet runs the station as a program and talks
// to a broker: it sits beside app/, above the station.
constexpr std::array<std::string_view, 8> kHostFolders = {
    "platform", "host", "frontends", "app", "fleet", "tools", "tests", "bench"};

// Names must match in full, so the C spellings such as stdio.h are refused while cstdio passes. A
// standard header that is not listed is refused as a host header; a newer one, such as expected,
// needs an entry here before station code can use it.
const std::set<std::string, std::less<>> kStandardHeaders = {"algorithm",
                                                             "any",
                                                             "array",
                                                             "atomic",
                                                             "barrier",
                                                             "bit",
                                                             "bitset",
                                                             "cassert",
                                                             "cctype",
                                                             "cerrno",
                                                             "cfenv",
                                                             "cfloat",
                                                             "charconv",
                                                             "chrono",
                                                             "cinttypes",
                                                             "climits",
                                                             "clocale",
                                                             "cmath",
                                                             "compare",
                                                             "complex",
                                                             "concepts",
                                                             "condition_variable",
                                                             "coroutine",
                                                             "csetjmp",
                                                             "csignal",
                                                             "cstdarg",
                                                             "cstddef",
                                                             "cstdint",
                                                             "cstdio",
                                                             "cstdlib",
                                                             "cstring",
                                                             "ctime",
                                                             "cuchar",
                                                             "cwchar",
                                                             "cwctype",
                                                             "deque",
                                                             "exception",
                                                             "execution",
                                                             "filesystem",
                                                             "format",
                                                             "forward_list",
                                                             "fstream",
                                                             "functional",
                                                             "future",
                                                             "initializer_list",
                                                             "iomanip",
                                                             "ios",
                                                             "iosfwd",
                                                             "iostream",
                                                             "istream",
                                                             "iterator",
                                                             "latch",
                                                             "limits",
                                                             "list",
                                                             "locale",
                                                             "map",
                                                             "memory",
                                                             "memory_resource",
                                                             "mutex",
                                                             "new",
                                                             "numbers",
                                                             "numeric",
                                                             "optional",
                                                             "ostream",
                                                             "queue",
                                                             "random",
                                                             "ranges",
                                                             "ratio",
                                                             "regex",
                                                             "scoped_allocator",
                                                             "semaphore",
                                                             "set",
                                                             "shared_mutex",
                                                             "source_location",
                                                             "span",
                                                             "sstream",
                                                             "stack",
                                                             "stdexcept",
                                                             "stop_token",
                                                             "streambuf",
                                                             "string",
                                                             "string_view",
                                                             "syncstream",
                                                             "system_error",
                                                             "thread",
                                                             "tuple",
                                                             "type_traits",
                                                             "typeindex",
                                                             "typeinfo",
                                                             "unordered_map",
                                                             "unordered_set",
                                                             "utility",
                                                             "valarray",
                                                             "variant",
                                                             "vector",
                                                             "version"};

// The header of an `#include <...>` line, or nothing for any other line.
std::optional<std::string> angleInclude(std::string_view line) {
    // The line is read in steps: '#', the word include, then '<' and '>', with blanks allowed
    // between them. In "  #  include   <cstdint>  // sizes" they are found at 2, 5, 15 and 23, and
    // the 23 - 15 - 1 = 7 characters between the brackets are the header.
    std::size_t at = line.find_first_not_of(" \t");
    // A line that starts with // fails here, so a commented include is passed over. Each line is
    // judged alone, however: an include inside a block comment or a disabled #if still counts.
    if (at == std::string_view::npos || line[at] != '#') return std::nullopt;
    // A search that starts at or past the end returns npos, so a lone '#' needs no check of its
    // own.
    at = line.find_first_not_of(" \t", at + 1);
    // substr stops at the end of the line, so a shorter word simply compares unequal.
    if (at == std::string_view::npos || line.substr(at, 7) != "include") return std::nullopt;
    std::size_t open = line.find_first_not_of(" \t", at + 7);
    // A quoted include ends here and is not judged: those are the headers of this tree.
    if (open == std::string_view::npos || line[open] != '<') return std::nullopt;
    // What follows the first '>' does not matter, so a comment or a carriage return at the end of
    // the line does no harm.
    std::size_t close = line.find('>', open);
    if (close == std::string_view::npos) return std::nullopt;
    // The name is copied out, because the view points into a line buffer that the caller reads the
    // next line into.
    return std::string(line.substr(open + 1, close - open - 1));
}

// Why a station source may not include `header`: empty when it may.
std::string refusal(const std::string& header) {
    // The empty string is the answer for an allowed header, and callers test for just that.
    if (kStandardHeaders.count(header)) return {};
    // `prefix` is matched against the start of the header, while `name` is what the message shows;
    // several prefixes may share one name.
    struct Family {
        std::string_view prefix, name;
    };
    // The families only make the message more exact. Adding or removing one does not change what
    // is allowed, as a header that matches none is refused all the same. ncurses needs its own
    // entry because ncurses.h does not begin with curses.
    static constexpr std::array<Family, 9> kFamilies = {{{"SDL", "SDL"},
                                                         {"termios", "termios"},
                                                         {"curses", "curses"},
                                                         {"ncurses", "curses"},
                                                         {"sys/socket", "sockets"},
                                                         {"netinet/", "sockets"},
                                                         {"arpa/", "sockets"},
                                                         {"linux/videodev", "V4L2"},
                                                         {"libv4l", "V4L2"}}};
    // rfind with position 0 can match only at the very start, which makes it a starts-with test:
    // SDL2/SDL.h matches SDL, but a header with SDL further on in its path would not.
    for (const Family& f : kFamilies)
        if (header.rfind(f.prefix, 0) == 0) return std::string(f.name) + " header";
    // Whatever is neither standard nor in a family ends here, such as unistd.h or png.h.
    return "host header";
}

// The extension includes its dot and is compared case by case, so files with another ending, such
// as .c or .hh, are not scanned. A new kind of source file has to be added here to be checked.
bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc" || ext == ".inl";
}

// Folders are station code unless they are excluded here, so a new top-level folder is checked
// from the start. One that may reach the host has to be added to kHostFolders.
bool isStationFolder(const fs::directory_entry& e) {
    const std::string name = e.path().filename().string();
    // Files that lie directly in the root are not scanned, nor are hidden folders such as .git.
    if (!e.is_directory() || name.empty() || name[0] == '.') return false;
    // The build test is a prefix test, so build-debug is left out as well as build. A station
    // folder must not be given a name that begins this way, or its sources would go unchecked.
    if (name.rfind("build", 0) == 0 || name == "cmake" || name == "scripts") return false;
    return std::find(kHostFolders.begin(), kHostFolders.end(), name) == kHostFolders.end();
}

// "file:line: <header> (why)" for every angle include of a station source that is refused.
std::vector<std::string> violations(const fs::path& root) {
    // The walk has two levels: the folders of the root are chosen by name, then everything below a
    // chosen folder is scanned.
    std::vector<std::string> out;
    // A root that does not exist throws here, so a wrong path fails the test instead of passing
    // with nothing found.
    for (const auto& top : fs::directory_iterator(root)) {
        if (!isStationFolder(top)) continue;
        // The excluded names count only at the top, so a folder called tests inside a station
        // folder is still scanned.
        for (const auto& e : fs::recursive_directory_iterator(top.path())) {
            if (!e.is_regular_file() || !isSource(e.path())) continue;
            std::ifstream in(e.path());
            std::string line;
            // The line number is counted in the loop header, so it also advances for lines that
            // are left early with continue.
            for (int n = 1; std::getline(in, line); ++n) {
                auto header = angleInclude(line);
                if (!header) continue;
                std::string why = refusal(*header);
                if (why.empty()) continue;
                // The path is given relative to the root, so the report reads the same wherever
                // the tree is checked out.
                out.push_back(fs::relative(e.path(), root).string() + ":" + std::to_string(n) +
                              ": <" + *header + "> (" + why + ")");
            }
        }
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The line reader and the header rules are tried here on fixed lines, without touching the source
// tree, so a failure of the scan below can be told apart from a failure of the rules.
TEST(IncludeCheck, ReadsIncludeLinesAndJudgesTheirHeaders) {
    // An empty `header` means the line must give no header at all, and `why` is then not looked
    // at. With a header, an empty `why` means it is allowed.
    struct Case {
        std::string_view line;
        std::optional<std::string> header;
        std::string why;
    };
    // The last three headers match no family and get the general answer; stdio.h is among them
    // because only its C++ spelling is in the list.
    const std::vector<Case> cases = {
        {"#include <vector>", "vector", ""},
        {"  #  include   <cstdint>  // sizes", "cstdint", ""},
        {"#include \"platform/pc.h\"", std::nullopt, ""},
        {"// #include <termios.h>", std::nullopt, ""},
        {"#include <SDL2/SDL.h>", "SDL2/SDL.h", "SDL header"},
        {"#include <termios.h>", "termios.h", "termios header"},
        {"#include <ncurses.h>", "ncurses.h", "curses header"},
        {"#include <sys/socket.h>", "sys/socket.h", "sockets header"},
        {"#include <netinet/in.h>", "netinet/in.h", "sockets header"},
        {"#include <linux/videodev2.h>", "linux/videodev2.h", "V4L2 header"},
        {"#include <unistd.h>", "unistd.h", "host header"},
        {"#include <png.h>", "png.h", "host header"},
        {"#include <stdio.h>", "stdio.h", "host header"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.line));
        auto header = angleInclude(c.line);
        EXPECT_EQ(header, c.header);
        // An empty optional must not be dereferenced. If a header was expected but not found, the
        // comparison above has already failed the test, and the loop goes on to the next case.
        if (header) {
            EXPECT_EQ(refusal(*header), c.why);
        }
    }
}

TEST(IncludeCheck, StationSourcesIncludeNoHostHeaders) {
    // GM_SOURCE_DIR has to be the root of the source tree, because its direct subfolders are the
    // ones judged by name.
    const std::vector<std::string> found = violations(GM_SOURCE_DIR);
    // The findings are gathered into one text, one to a line, so a single run shows every include
    // that has to go.
    std::string listed;
    for (const std::string& v : found) listed += "\n  " + v;
    // The folders named in this message are plain text, so a change to kHostFolders has to be
    // repeated here.
    EXPECT_TRUE(found.empty())
        << "host headers outside platform/, host/, frontends/, app/, fleet/, "
           "tools/, tests/ and bench/:"
        << listed;
}

}  // namespace
