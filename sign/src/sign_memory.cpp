/*
 * Holds a sign's messages, sequences, graphics and settings in memory and mirrors them in a
 * folder, with one file for each object and sign.txt for the settings. Construction loads the
 * folder; after that the maps answer all questions, and the files are only written or deleted.
 * store() and the deletions change a map only after its file, and the setters put the old value
 * back when saving fails, so a refused change leaves the two in step. Files that do not pass the
 * frame checks are left out on loading.
 */
#include "sign/sign_memory.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>
#include <utility>

#include "wire/sign_protocol.h"

namespace gm::sign {

namespace fs = std::filesystem;

namespace {

// A file that is missing or cannot be opened reads as empty.
std::vector<std::uint8_t> readAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes the whole file beside its place and renames it there, so a crash leaves the old one.
// On failure `error` says why.
bool writeWhole(const fs::path& file, const std::string& bytes, std::string& error) {
    std::error_code ec;
    // The first object stored creates the sign's folder and the subfolder.
    fs::create_directories(file.parent_path(), ec);
    if (ec) {
        error = file.parent_path().string() + ": " + ec.message();
        return false;
    }
    // The temporary file lies in the same folder, so the rename does not have to cross file
    // systems.
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // The flush brings a failed open or a full disk to light before the rename could put a
        // broken file in place. The surrounding block closes the file first.
        if (!out.flush()) {
            error = temp.string() + ": cannot be written";
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        error = file.string() + ": " + ec.message();
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

template <typename Bytes>
std::string joined(const Bytes& head, const std::vector<std::uint8_t>& body) {
    std::string s(head.begin(), head.end());
    s.append(body.begin(), body.end());
    return s;
}

// A stored file read back through the frame reader, so it passes the same checks as a frame.
std::optional<StoredObject> readBack(const char* type, const fs::path& file) {
    // A file holds only the entry or header and the data, so the type bytes and the EOT that
    // readLoadFrame() expects are put around it.
    std::vector<std::uint8_t> payload(type, type + 3);
    std::vector<std::uint8_t> body = readAll(file);
    payload.insert(payload.end(), body.begin(), body.end());
    payload.push_back(wire::EOT);
    return readLoadFrame(payload).object;
}

std::string graphicFileName(int number) {
    return "USER" + std::to_string(number) + ".GL";
}

bool removeFile(const fs::path& file, std::string& error) {
    std::error_code ec;
    // A file that is already gone is no error here, so deleting it again succeeds.
    fs::remove(file, ec);
    if (ec) error = file.string() + ": " + ec.message();
    return !ec;
}

}  // namespace

SignMemory::SignMemory(fs::path folder) : folder_(std::move(folder)) {
    load();
}

// A failure leaves its text in fault_; a success does not touch it.
bool SignMemory::put(const fs::path& file, const std::string& bytes) {
    return writeWhole(file, bytes, fault_);
}
bool SignMemory::drop(const fs::path& file) {
    return removeFile(file, fault_);
}

void SignMemory::load() {
    std::error_code ec;
    // Without a folder the sign starts empty, with its default settings.
    if (!fs::is_directory(folder_, ec)) return;
    std::istringstream state(std::string([&] {
        auto b = readAll(folder_ / "sign.txt");
        return std::string(b.begin(), b.end());
    }()));
    for (std::string line; std::getline(state, line);) {
        std::size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        try {
            // Text that is not a number throws and is swallowed below, so a damaged line costs
            // only its own setting; values out of range are passed over in the same way.
            long long v = std::stoll(line.substr(eq + 1));
            if (key == "clock_offset_seconds") {
                clockOffset_ = v;
                // Only the presence of the line marks the clock as set; an offset of 0 is a valid
                // setting.
                clockSet_ = true;
            } else if (key == "temperature_offset" && v >= -9 && v <= 9) {
                temperatureOffset_ = static_cast<int>(v);
            } else if (key == "user_count" && v >= 0 && v <= 99'999'999) {
                userCount_ = static_cast<std::uint32_t>(v);
            } else if (key == "immediate_since") {
                immediateSince_ = v;
            }
        } catch (const std::exception&) {
        }
    }
    // A missing subfolder sets the error code, and the loop does not run. Files ending in .tmp are
    // remains of an interrupted write and are skipped.
    auto each = [&](const char* sub, auto take) {
        for (auto it = fs::directory_iterator(folder_ / sub, ec);
             !ec && it != fs::directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() != ".tmp") take(it->path());
    };
    each("messages", [&](const fs::path& f) {
        auto o = readBack("ML\x01", f);
        auto* m = o ? std::get_if<StoredMessage>(&*o) : nullptr;
        // The file must carry the name found inside it, because store() and the deletions build
        // the path from that name. Files beyond the table limit stay on disk but are not loaded.
        if (m && f.filename() == m->name + ".MSG" && messages_.size() < kMaxMessages)
            messages_[m->name] = *m;
    });
    each("sequences", [&](const fs::path& f) {
        auto o = readBack("SL\x01", f);
        auto* s = o ? std::get_if<StoredSequence>(&*o) : nullptr;
        if (s && f.filename() == s->name && sequences_.size() < kMaxSequences)
            sequences_[s->name] = *s;
    });
    each("graphics", [&](const fs::path& f) {
        auto o = readBack("GL\x04", f);
        auto* g = o ? std::get_if<StoredGraphic>(&*o) : nullptr;
        if (g && f.filename() == graphicFileName(g->number)) graphics_[g->number] = *g;
    });
}

std::size_t SignMemory::sizeOf(const StoredObject& o) const {
    // The size equals that of the file: the 18-byte entry, or the 33-byte header of a graphic, and
    // the data. A message record of 100 bytes counts as 118.
    if (auto* m = std::get_if<StoredMessage>(&o)) return 18 + m->record.size();
    if (auto* s = std::get_if<StoredSequence>(&o)) return 18 + s->record.size();
    return 33 + std::get<StoredGraphic>(o).data.size();
}

std::size_t SignMemory::bytesUsed() const {
    std::size_t used = 0;
    for (const auto& [name, m] : messages_) used += sizeOf(m);
    for (const auto& [name, s] : sequences_) used += sizeOf(s);
    for (const auto& [number, g] : graphics_) used += sizeOf(g);
    return used;
}

SignMemory::Stored SignMemory::store(const StoredObject& object) {
    // What the object replaces is given back before the space is counted.
    std::size_t freed = 0;
    // A full table refuses only new names; an object that replaces one of the same name or number
    // needs no further place.
    bool replaces = false, tableFull = false;
    if (auto* m = std::get_if<StoredMessage>(&object)) {
        auto it = messages_.find(m->name);
        replaces = it != messages_.end();
        if (replaces) freed = sizeOf(it->second);
        tableFull = !replaces && messages_.size() >= kMaxMessages;
    } else if (auto* s = std::get_if<StoredSequence>(&object)) {
        auto it = sequences_.find(s->name);
        replaces = it != sequences_.end();
        if (replaces) freed = sizeOf(it->second);
        tableFull = !replaces && sequences_.size() >= kMaxSequences;
    } else {
        auto& g = std::get<StoredGraphic>(object);
        auto it = graphics_.find(g.number);
        replaces = it != graphics_.end();
        if (replaces) freed = sizeOf(it->second);
        tableFull = !replaces && graphics_.size() >= kMaxGraphics;
    }
    // Both limits are checked before anything is written, so a refusal leaves the folder and the
    // maps as they were.
    if (tableFull) return Stored::TableFull;
    // With 1000 bytes used, replacing an object of 118 by one of 218 is judged as 1100. The old
    // object is part of the used bytes, so the subtraction cannot go below zero.
    if (bytesUsed() - freed + sizeOf(object) > kMemoryBytes) return Stored::MemoryFull;

    if (auto* m = std::get_if<StoredMessage>(&object)) {
        // The file comes first: if writing fails, the map still holds the old object, and so does
        // the disk.
        if (!put(folder_ / "messages" / (m->name + ".MSG"), joined(m->entry, m->record)))
            return Stored::WriteFailed;
        messages_[m->name] = *m;
    } else if (auto* s = std::get_if<StoredSequence>(&object)) {
        if (!put(folder_ / "sequences" / s->name, joined(s->entry, s->record)))
            return Stored::WriteFailed;
        sequences_[s->name] = *s;
    } else {
        auto& g = std::get<StoredGraphic>(object);
        if (!put(folder_ / "graphics" / graphicFileName(g.number), joined(g.header, g.data)))
            return Stored::WriteFailed;
        graphics_[g.number] = g;
    }
    return Stored::Ok;
}

bool SignMemory::clearMessages() {
    bool ok = true;
    for (auto it = messages_.begin(); it != messages_.end();) {
        // A message whose file cannot be deleted stays in the map, as it would come back on the
        // next load anyway. The loop goes on and removes the others.
        if (drop(folder_ / "messages" / (it->first + ".MSG")))
            it = messages_.erase(it);
        else
            ok = false, ++it;
    }
    return ok;
}

bool SignMemory::clearSequences() {
    bool ok = true;
    for (auto it = sequences_.begin(); it != sequences_.end();) {
        if (drop(folder_ / "sequences" / it->first))
            it = sequences_.erase(it);
        else
            ok = false, ++it;
    }
    // The arrival time goes only when all sequences are gone, since one that is left could be the
    // immediate one.
    if (ok && immediateSince_) {
        immediateSince_.reset();
        ok = saveState();
    }
    return ok;
}

SignSchedule SignMemory::schedule(int signNumber) const {
    SignSchedule s;
    s.signNumber = signNumber;
    s.immediateSince = immediateSince_;
    // The map hands the sequences over sorted by name, and the schedule settles its remaining ties
    // by that order.
    for (const auto& [name, seq] : sequences_) s.sequences.push_back(heldSequence(seq));
    return s;
}

bool SignMemory::clearGraphic(int number) {
    auto it = graphics_.find(number);
    // A graphic the sign does not hold counts as cleared.
    if (it == graphics_.end()) return true;
    if (!drop(folder_ / "graphics" / graphicFileName(number))) return false;
    graphics_.erase(it);
    return true;
}

bool SignMemory::clearGraphics() {
    // Stops at the first failure: the graphic that could not be deleted stays first in the map and
    // would be tried again for ever.
    bool ok = true;
    while (!graphics_.empty() && ok) ok = clearGraphic(graphics_.begin()->first);
    return ok;
}

bool SignMemory::clearAll() {
    bool ok = clearMessages();
    // The call stands before "&& ok", so the sequences and graphics are cleared even when an
    // earlier step failed.
    ok = clearSequences() && ok;
    ok = clearGraphics() && ok;
    return ok;
}

bool SignMemory::saveState() {
    std::ostringstream out;
    // The clock line is left out while the clock is unset, so that load() can tell this from an
    // offset of 0.
    if (clockSet_) out << "clock_offset_seconds=" << clockOffset_ << '\n';
    out << "temperature_offset=" << temperatureOffset_ << '\n'
        << "user_count=" << userCount_ << '\n';
    if (immediateSince_) out << "immediate_since=" << *immediateSince_ << '\n';
    return put(folder_ / "sign.txt", out.str());
}

// Each setter keeps the new value only when it could be written: a NAKed command changes nothing.
bool SignMemory::setClock(std::int64_t offsetSeconds) {
    // Offset and flag are saved as a pair, so a failed first setting leaves the clock unset again.
    auto before = std::pair(clockOffset_, clockSet_);
    clockOffset_ = offsetSeconds;
    clockSet_ = true;
    if (saveState()) return true;
    std::tie(clockOffset_, clockSet_) = before;
    return false;
}

// The value must lie between -9 and 9, because load() passes over any other and the setting would
// be lost on the next start.
bool SignMemory::setTemperatureOffset(int degrees) {
    int before = temperatureOffset_;
    temperatureOffset_ = degrees;
    if (saveState()) return true;
    temperatureOffset_ = before;
    return false;
}

bool SignMemory::setImmediateSince(std::optional<SignSeconds> signClock) {
    // An unchanged value needs no write and so cannot fail.
    if (signClock == immediateSince_) return true;
    auto before = immediateSince_;
    immediateSince_ = signClock;
    if (saveState()) return true;
    immediateSince_ = before;
    return false;
}

// load() takes counts up to 99,999,999; a higher one would not be read back.
bool SignMemory::setUserCount(std::uint32_t count) {
    std::uint32_t before = userCount_;
    userCount_ = count;
    if (saveState()) return true;
    userCount_ = before;
    return false;
}

}  // namespace gm::sign
