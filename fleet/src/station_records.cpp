/*
 * Gathers the records one sign needs from a station folder, and lays a job's records out as a
 * station folder again. signRecords follows references: the sign's sequences name messages, the
 * messages mark picture slots, and the marked slots select the picture files. A message or picture
 * that cannot be read becomes a warning and the rest still goes out, whereas writeJobStation stops
 * at its first error.
 */
#include "fleet/station_records.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>

#include "comm/transmission.h"
#include "sign/load_frame.h"

namespace gm::fleet {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string s) {
    // toupper is undefined for negative values, which a plain char above 7Fh can have, hence the
    // cast.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The host file of DOS name `name` in `folder`, found without regard to case.
std::optional<fs::path> findFile(const fs::path& folder, const std::string& name) {
    // Only the host's file name is folded, so `name` must already be in upper case. A folder that
    // cannot be opened yields an empty iteration and so nullopt.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && upper(e.path().filename().string()) == name) return e.path();
    return std::nullopt;
}

std::optional<JobRecord> readRecord(const fs::path& file, std::string dosName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    JobRecord r;
    r.file = std::move(dosName);
    r.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    struct stat st {};
    // When stat fails the record is still returned, with mtime at its default.
    if (::stat(file.c_str(), &st) == 0) r.mtime = st.st_mtime;
    return r;
}

// The message names of a sequence record, in order, up to its 00h.
std::vector<std::string> namesOf(const std::vector<std::uint8_t>& record) {
    // Starts with one empty name so that back() is valid from the first byte. "A,,B" splits into
    // "A", "" and "B", and the erase below drops the empty one; an empty record gives no names.
    std::vector<std::string> names(1);
    for (std::uint8_t b : record) {
        if (b == 0) break;
        if (b == ',')
            names.emplace_back();
        else
            names.back().push_back(static_cast<char>(b));
    }
    std::erase(names, std::string());
    return names;
}

// The inner block closes the stream before the times are set, so no late write can replace them.
// An mtime of 0 means none is known, and the file keeps the time of writing.
bool writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes, std::int64_t mtime) {
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) return false;
    }
    if (mtime == 0) return true;
    const struct timespec times[2] = {{mtime, 0}, {mtime, 0}};
    return ::utimensat(AT_FDCWD, file.c_str(), times, 0) == 0;
}

}  // namespace

JobRecords signRecords(const fs::path& station, int sign, std::vector<std::string>& warnings) {
    JobRecords out;
    std::error_code ec;
    std::vector<fs::path> sequenceFiles;
    for (const auto& e : fs::directory_iterator(station / "SEQUENCE", ec)) {
        const std::string name = upper(e.path().filename().string());
        // The name check must come first: stoi throws on text that is no number. Characters 10 and
        // 11 hold the sign, so "07" there selects sign 7.
        if (e.is_regular_file(ec) && sign::validSequenceName(name) &&
            std::stoi(name.substr(10, 2)) == sign)
            sequenceFiles.push_back(e.path());
    }
    // Directory order is unspecified; sorting makes the order of the records, and of the warnings,
    // repeatable.
    std::sort(sequenceFiles.begin(), sequenceFiles.end());
    // One flag per picture slot, shared by all the messages, so a picture used by several is
    // loaded once.
    std::array<FlagByte, store::kGraphicEntries> needed{};
    for (const fs::path& file : sequenceFiles) {
        auto sequence = readRecord(file, upper(file.filename().string()));
        if (!sequence) continue;
        for (const std::string& name : namesOf(sequence->bytes)) {
            const std::string msg = name + ".MSG";
            // A message named by several sequences is sent once. A missing one is never added to
            // the list, so it is warned about each time it is named.
            if (std::any_of(out.messages.begin(), out.messages.end(),
                            [&](const JobRecord& r) { return r.file == msg; }))
                continue;
            auto found = findFile(station / "MESSAGE", msg);
            auto message = found ? readRecord(*found, msg) : std::nullopt;
            if (!message) {
                warnings.push_back("sign " + std::to_string(sign) + ": " + sequence->file +
                                   " names " + name + ", which the station does not hold");
                continue;
            }
            // The bytes must be scanned before the move on the next line empties the record.
            comm::markPictureReferences(message->bytes, needed);
            out.messages.push_back(std::move(*message));
        }
        out.sequences.push_back(std::move(*sequence));
    }
    for (std::size_t slot = 0; slot < needed.size(); ++slot) {
        if (needed[slot] != kFlagSet) continue;
        char name[16];
        // Slots count from 0 and picture numbers from 101: slot 4 is USER105.PIX.
        std::snprintf(name, sizeof name, "USER%03zu.PIX", slot + 101);
        auto found = findFile(station / "pictures", name);
        auto graphic = found ? readRecord(*found, name) : std::nullopt;
        if (graphic)
            out.graphics.push_back(std::move(*graphic));
        else
            warnings.push_back("sign " + std::to_string(sign) + ": picture " +
                               std::to_string(slot + 101) + " is not in the station");
    }
    return out;
}

bool writeJobStation(const Job& job, const fs::path& agentStation, const fs::path& folder,
                     std::string& error) {
    std::error_code ec;
    // Whatever the folder held is deleted, so records of an earlier job cannot mix with this
    // one's; `folder` must therefore never be the agent's own station.
    fs::remove_all(folder, ec);
    for (const char* sub : {"MESSAGE", "SEQUENCE", "pictures"}) {
        fs::create_directories(folder / sub, ec);
        if (ec) {
            error = "cannot make " + (folder / sub).string() + ": " + ec.message();
            return false;
        }
    }
    for (const char* name : {"MQ900.CFG", "MQ900.PN", "glowmarquee.toml"}) {
        // The two MQ900 files are matched in any case and copied under their upper-case names; the
        // .toml name must match as written. A file the agent lacks is skipped without error.
        auto found = name[0] == 'g' ? std::optional<fs::path>(agentStation / name)
                                    : findFile(agentStation, name);
        if (!found || !fs::exists(*found, ec)) continue;
        fs::copy_file(*found, folder / name, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + found->string() + ": " + ec.message();
            return false;
        }
    }
    // Each record gets its own mtime back. A failure here returns at once and leaves the folder
    // partly filled.
    for (auto [sub, records] : {std::pair{"MESSAGE", &job.records.messages},
                                std::pair{"SEQUENCE", &job.records.sequences},
                                std::pair{"pictures", &job.records.graphics}})
        for (const JobRecord& r : *records)
            if (!writeFile(folder / sub / r.file, r.bytes, r.mtime)) {
                error = "cannot write " + (folder / sub / r.file).string();
                return false;
            }
    return true;
}

}  // namespace gm::fleet
