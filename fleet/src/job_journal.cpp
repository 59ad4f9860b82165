/*
 * Keeps jobs and their results in files, so that both outlast a restart. A job waits in pending
 * under a rising order number; its result goes to done, to be looked up by id, and to outbox,
 * where it stays until acknowledged() removes it. open() has to run first: it makes the folders
 * and moves nextOrder_ past the jobs left there. All of these files are written through
 * saveAtomically().
 */
#include "fleet/job_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace gm::fleet {

namespace fs = std::filesystem;

namespace {

// An empty file gives "", while nullopt means the file could not be opened.
std::optional<std::string> readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A rename or removal is a change to the folder. Syncing the file alone does not make its name
// last through a power cut.
bool syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Zeros in front make the names equally long: 7 becomes "0000000000000007.job", the 20 characters
// pending() looks for.
std::string orderName(std::uint64_t order) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llu.job", static_cast<unsigned long long>(order));
    return name;
}

}  // namespace

// Readers find either the old text or the whole new one. The temporary file is in the same folder
// because a rename is atomic only within one file system. If just the last folder sync fails, the
// result is false although the new file is in place.
bool saveAtomically(const fs::path& file, const std::string& text) {
    const fs::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    // write() may take only part of the text, so the loop goes on from where it stopped.
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a power cut could leave the final name on
    // an incomplete file.
    const bool written = done == text.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!written || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return syncFolder(file.parent_path());
}

std::string JobJournal::open() {
    std::error_code ec;
    for (const char* sub : {"pending", "done", "outbox"}) {
        fs::create_directories(folder_ / sub, ec);
        if (ec) return "cannot make " + (folder_ / sub).string() + ": " + ec.message();
    }
    // If the highest job left is 7, the next one gets 8, so it sorts last and replaces no file.
    for (const PendingJob& p : pending()) nextOrder_ = std::max(nextOrder_, p.order + 1);
    return "";
}

std::vector<PendingJob> JobJournal::pending() const {
    std::vector<PendingJob> jobs;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder_ / "pending", ec)) {
        const std::string name = e.path().filename().string();
        // 16 digits and ".job" make 20. This passes over temporary files, whose names are longer.
        if (name.size() != 20 || name.substr(16) != ".job") continue;
        auto text = readText(e.path());
        if (!text) continue;
        std::istringstream in(*text);
        PendingJob p;
        p.order = std::stoull(name.substr(0, 16));
        std::string sign;
        // The first line is the sign and the second the id; everything after them is the payload,
        // line breaks included. A file without both lines is skipped.
        if (!std::getline(in, sign) || !std::getline(in, p.id)) continue;
        p.sign = std::atoi(sign.c_str());
        p.payload.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        jobs.push_back(std::move(p));
    }
    // A folder is listed in no particular order, so the order number has to restore the sequence
    // of arrival.
    std::sort(jobs.begin(), jobs.end(),
              [](const PendingJob& a, const PendingJob& b) { return a.order < b.order; });
    return jobs;
}

bool JobJournal::isPending(const std::string& id) const {
    const auto jobs = pending();
    return std::any_of(jobs.begin(), jobs.end(), [&](const PendingJob& p) { return p.id == id; });
}

bool JobJournal::addPending(PendingJob& job) {
    // Stored in the caller's job as well, because removePending() finds the file by it. A failed
    // save uses up the number, which only leaves a gap.
    job.order = nextOrder_++;
    return saveAtomically(folder_ / "pending" / orderName(job.order),
                          std::to_string(job.sign) + "\n" + job.id + "\n" + job.payload);
}

void JobJournal::removePending(const PendingJob& job) {
    std::error_code ec;
    fs::remove(folder_ / "pending" / orderName(job.order), ec);
    // Without the sync a power cut could bring the removed job back as pending.
    syncFolder(folder_ / "pending");
}

std::optional<std::string> JobJournal::doneResult(const std::string& id) const {
    return readText(folder_ / "done" / (id + ".json"));
}

// done is written first, so a result in the outbox can also be found by doneResult().
bool JobJournal::recordDone(const std::string& id, const std::string& result) {
    return saveAtomically(folder_ / "done" / (id + ".json"), result) &&
           saveAtomically(folder_ / "outbox" / (id + ".json"), result);
}

std::vector<std::pair<std::string, std::string>> JobJournal::outbox() const {
    std::vector<std::pair<std::string, std::string>> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder_ / "outbox", ec)) {
        const fs::path p = e.path();
        if (p.extension() != ".json" || p.filename().string().front() == '.') continue;
        if (auto text = readText(p)) out.emplace_back(p.stem().string(), *text);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The folder is not synced here: an entry that comes back after a power cut is merely offered by
// outbox() again.
void JobJournal::acknowledged(const std::string& id) {
    std::error_code ec;
    fs::remove(folder_ / "outbox" / (id + ".json"), ec);
}

}  // namespace gm::fleet
