// Keeping the station clock's offset in the settings file after "set date/time".

#include "host/settings.h"
#include "platform/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <vector>

namespace gm::platform {

namespace {

constexpr std::string_view kKey = "clock_offset_seconds";

std::string_view trimmedStart(std::string_view line) {
    std::size_t start = line.find_first_not_of(" \t");
    // substr(npos) would throw, so a line of blanks alone returns an empty view.
    return start == std::string_view::npos ? std::string_view{} : line.substr(start);
}

bool isTableHeader(std::string_view line) {
    return trimmedStart(line).starts_with('[');
}

bool isBlankOrComment(std::string_view line) {
    std::string_view t = trimmedStart(line);
    // A blank line of a CRLF file still holds its "\r" here.
    return t.empty() || t == "\r" || t.starts_with('#');
}

// The comment after the key's value, with the blanks before it ("  # set by F9"), or nothing.
std::string_view trailingComment(std::string_view line) {
    std::size_t hash = line.find('#');
    if (hash == std::string_view::npos) return {};
    // The '#' must not be the line's first character, or hash - 1 would wrap; a key line always
    // has the key before it.
    std::size_t from = line.find_last_not_of(" \t", hash - 1);
    return line.substr(from == std::string_view::npos ? hash : from + 1);
}

bool isKeyLine(std::string_view line) {
    std::string_view t = trimmedStart(line);
    if (!t.starts_with(kKey)) return false;
    t.remove_prefix(kKey.size());
    // Requiring '=' next keeps a longer name such as clock_offset_seconds_old from matching.
    return trimmedStart(t).starts_with('=');
}

// Lines of `text` without their "\n"; a "\r" stays on its line.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// True when `line` opens or closes a multi-line string: an odd count of """ or '''.
bool togglesMultiLineString(std::string_view line) {
    int count = 0;
    for (std::string_view quotes : {std::string_view("\"\"\""), std::string_view("'''")})
        for (std::size_t at = line.find(quotes); at != std::string_view::npos;
             at = line.find(quotes, at + 3))
            ++count;
    return count % 2 == 1;
}

}  // namespace

// The first pass finds where the top-level keys end, since in TOML a key after a header belongs to
// that table. The second rewrites each key line before that point, and if there was none the entry
// is inserted.
std::string withClockOffset(std::string_view text, std::int64_t offset) {
    std::vector<std::string> lines = linesOf(text);
    const std::string entry = std::string(kKey) + " = " + std::to_string(offset);
    std::size_t firstTable = lines.size();
    bool inString = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!inString && isTableHeader(lines[i])) {
            firstTable = i;
            break;
        }
        if (togglesMultiLineString(lines[i])) inString = !inString;
    }
    bool replaced = false;
    inString = false;
    for (std::size_t i = 0; i < firstTable; ++i) {
        if (!inString && isKeyLine(lines[i])) {
            const bool cr = lines[i].ends_with('\r');
            lines[i] = entry + std::string(trailingComment(lines[i]));
            // A kept comment already carries the line's "\r"; without a comment it has to be added
            // back.
            if (cr && !lines[i].ends_with('\r')) lines[i] += '\r';
            replaced = true;
        }
        if (togglesMultiLineString(lines[i])) inString = !inString;
    }
    if (!replaced) {
        // Before the comments and blank lines that lead into the first table.
        std::size_t at = firstTable;
        // With "a = 1", "", "# T", "[t]", firstTable is 3 and at steps back to 1, so the entry
        // lands right after "a = 1". Without a table it goes at the end.
        if (firstTable < lines.size())
            while (at > 0 && isBlankOrComment(lines[at - 1])) --at;
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), entry);
    }
    std::string out;
    for (const std::string& line : lines) out += line + '\n';
    return out;
}

// Writes the whole new text to a temporary file in the same folder and renames it over the
// settings file, so a failed write leaves the old contents in place. A file that stat cannot find
// counts as empty text.
bool saveClockOffset(const std::filesystem::path& given, std::int64_t offset) {
    // A settings file linked from elsewhere is written where it lives; the link stays.
    std::error_code ec;
    const std::filesystem::path file = std::filesystem::is_symlink(given, ec)
                                           ? std::filesystem::weakly_canonical(given, ec)
                                           : given;
    std::string text;
    struct stat st {};
    const bool exists = ::stat(file.c_str(), &st) == 0;
    if (exists) {
        std::ifstream in(file, std::ios::binary);
        // Going on with an unreadable file would replace its settings with the entry alone.
        if (!in) return false;
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string out = withClockOffset(text, offset);
    std::filesystem::path temp = file;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The mode given to open is cut by the umask and applies only to a newly created file, so an
    // existing file's mode bits are copied explicitly.
    bool ok = !exists || ::fchmod(fd, st.st_mode & 07777) == 0;
    for (std::size_t put = 0; ok && put < out.size();) {
        // write may take only part of the data, so put advances by what was taken; an interrupted
        // call is tried again.
        ssize_t n = ::write(fd, out.data() + put, out.size() - put);
        if (n < 0 && errno != EINTR) ok = false;
        if (n > 0) put += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename gives it the real name.
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even after an earlier failure.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    syncFolder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    return true;
}

}  // namespace gm::platform
