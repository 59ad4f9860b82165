/*
 * Composes the sentences the serial and network links show the user, turning errno values into a
 * cause and, where there is one, a next step. No state is kept between calls. For a missing device
 * the text lists what the machine has at that moment; for a refused one it looks up the owning
 * group and the current user to build a command.
 */
#include "link_texts.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace gm::platform::links {

namespace fs = std::filesystem;

namespace {

// A ttyS entry with no UART behind it reports type 0.
bool hasHardware(const fs::path& ttyClassEntry) {
    std::error_code ec;
    // Virtual consoles such as tty1 have no device link and are dropped here.
    if (!fs::exists(ttyClassEntry / "device", ec)) return false;
    std::ifstream type(ttyClassEntry / "type");
    int t = -1;
    // Without a readable type file the entry counts as real, since only an explicit 0 rules it
    // out.
    if (type >> t) return t != 0;
    return true;
}

std::string groupOf(const std::string& path) {
    struct stat st {};
    // stat follows symlinks, so a /dev/serial/by-id name yields the group of the device it points
    // to.
    if (::stat(path.c_str(), &st) != 0) return {};
    if (group* g = ::getgrgid(st.st_gid)) return g->gr_name;
    // A gid missing from the group database is shown by number; an empty result means that stat
    // failed.
    return std::to_string(st.st_gid);
}

// The user who must join the group: the one running the program (USER can be another's).
std::string userName() {
    if (passwd* p = ::getpwuid(::getuid()); p && p->pw_name) return p->pw_name;
    const char* u = std::getenv("USER");
    // The literal $USER is left for the shell to fill in when the command is pasted.
    return u && *u ? u : "$USER";
}

}  // namespace

std::string serialDevicesPresent() {
    std::vector<std::string> found;
    std::error_code ec;
    // With ec given, a missing directory yields no entries instead of an exception, so the scan
    // goes on to the tty class.
    for (const auto& e : fs::directory_iterator("/dev/serial/by-id", ec))
        found.push_back(e.path().string());
    for (const auto& e : fs::directory_iterator("/sys/class/tty", ec)) {
        std::string name = e.path().filename().string();
        if (name.rfind("tty", 0) != 0 || !hasHardware(e.path())) continue;
        if (fs::exists("/dev/" + name, ec)) found.push_back("/dev/" + name);
    }
    // One adapter can be listed twice, by its stable name and as /dev/ttyUSB0; sorting puts the
    // by-id names first.
    std::sort(found.begin(), found.end());
    if (found.empty()) return "none found";
    std::string out;
    for (const std::string& f : found) out += (out.empty() ? "" : ", ") + f;
    return out;
}

std::string deviceOpenFailure(const std::string& path, int error) {
    switch (error) {
        case ENOENT:
        case ENODEV:
        case ENXIO:
            return "no such device " + path +
                   " (serial devices on this machine: " + serialDevicesPresent() +
                   "); the port stays unconnected until it appears";
        case EACCES:
        case EPERM: {
            std::string group = groupOf(path);
            // Without a group there is no command to suggest, so the text stops at the refusal.
            if (group.empty()) return "permission denied on " + path;
            return "permission denied on " + path + ": it belongs to the group " + group +
                   "; add your user to it (sudo adduser " + userName() + " " + group +
                   ") and log in again";
        }
        case EBUSY:
        case EWOULDBLOCK:
            return path +
                   " is busy: another program holds it; once that program lets it go the station "
                   "takes it up by itself";
        // ENOTTY is what a terminal request gets from an ordinary file, which can be opened but
        // has no line settings.
        case ENOTTY:
        case EINVAL:
        case EISDIR: return path + " is not a serial device";
        default: return "cannot open " + path + ": " + std::strerror(error);
    }
}

std::string deviceVanished(const std::string& path) {
    return path + " went away (unplugged?): carrier dropped; it is opened again when it comes back";
}

std::string deviceBack(const std::string& path) {
    return path + " is back and open again";
}

// The promise of a retry in each text holds only while the caller keeps trying on its own timer.
std::string connectFailure(const std::string& peer, int error) {
    switch (error) {
        case ECONNREFUSED:
            return "connection refused by " + peer +
                   ": nothing listens there; retrying every few seconds";
        case ENETUNREACH:
        case EHOSTUNREACH:
        case ETIMEDOUT:
            return peer +
                   " is unreachable: check the address and the network; retrying every few seconds";
        default:
            return "cannot connect to " + peer + ": " + std::strerror(error) +
                   "; retrying every few seconds";
    }
}

std::string unknownHost(const std::string& host) {
    return "no host is known by the name " + host +
           ": check the port setting; retrying every few seconds";
}

std::string connectionLost(const std::string& peer) {
    return "connection to " + peer + " lost: carrier dropped; retrying every few seconds";
}

std::string connectionMade(const std::string& peer) {
    return "connected to " + peer;
}

}  // namespace gm::platform::links
