// A folder's attribute list (.dosattr) from outside, any bytes, over a folder of four files: each
// file shows attributes a file may have (never those of a folder or a volume label), a search
// shows the same ones and leaves out the hidden and system files it was not asked for, and
// setting one file's attributes sets those and changes no other file's.

#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>
#include <string>

#include "fuzz_property.h"
#include "platform/dos_files.h"
#include "test_support/temp_folder.h"

namespace {

using namespace gm::platform;

using gm::fuzz::require;

const std::array<const char*, 4> kFiles = {"A.TXT", "HELLO.MSG", "PSWD.GMQ", "B"};

std::map<std::string, std::uint8_t> attributesOf(const DosFiles& files) {
    std::map<std::string, std::uint8_t> out;
    for (const char* name : kFiles) {
        auto a = files.attributes(name);
        require(a.ok());
        out[name] = *a;
    }
    return out;
}

// What a search of every file with `mask` shows, by name.
std::map<std::string, std::uint8_t> found(DosFiles& files, std::uint8_t mask) {
    std::map<std::string, std::uint8_t> out;
    for (auto f = files.findFirst("*.*", mask); f.ok(); f = files.findNext()) {
        require(out.emplace(f->name, f->attributes).second);
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gm::test::TempFolder folder("gm-fuzz-dosattr");
    for (const char* name : kFiles) std::ofstream(folder.path() / name) << name;
    std::filesystem::create_directory(folder.path() / "SUB");
    std::ofstream(folder.path() / ".dosattr", std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    DosFiles files(DriveMap{folder.path(), {}}, folder.path());
    const auto before = attributesOf(files);
    constexpr std::uint8_t kNotOfAFile = FileAttr::kDirectory | FileAttr::kVolume;
    for (const auto& [name, attrs] : before) require(!(attrs & kNotOfAFile));

    const std::uint8_t special = FileAttr::kHidden | FileAttr::kSystem;
    const auto all = found(files, special | FileAttr::kDirectory);
    require(all.size() == kFiles.size() + 1 && all.at("SUB") == FileAttr::kDirectory);
    for (const auto& [name, attrs] : before) require(all.at(name) == attrs);
    const auto plain = found(files, 0);
    for (const auto& [name, attrs] : before) require(plain.count(name) == !(attrs & special));

    // The list rewritten for one file keeps every other file's row.
    const char* changed = kFiles[size % kFiles.size()];
    const std::uint8_t wanted =
        size % 2 ? FileAttr::kHidden | FileAttr::kReadOnly : FileAttr::kArchive;
    require(files.setAttributes(changed, wanted) == DosError::None);
    auto after = attributesOf(files);
    require(after.at(changed) == wanted);
    after.erase(changed);
    for (const auto& [name, attrs] : after) require(before.at(name) == attrs);
    files.setAttributes(changed, FileAttr::kArchive);  // the folder is removed: read-only goes
    return 0;
}
