// A virtual sign's memory folder from outside, any bytes: chunks separated by 0xFE, each a file,
// its first byte choosing the folder (sign.txt, messages, sequences, graphics), then its name up
// to a "/", then its bytes. What the sign holds keeps to its tables and its names are the
// station's, and all of it written to a new folder reads back as itself.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <tuple>

#include "fuzz_property.h"
#include "sign/sign_memory.h"
#include "test_support/temp_folder.h"

namespace {

using namespace gm::sign;
namespace fs = std::filesystem;

using gm::fuzz::require;

void writeChunk(const fs::path& folder, std::span<const std::uint8_t> chunk) {
    if (chunk.empty()) return;
    static const char* const kFolders[] = {"", "messages", "sequences", "graphics"};
    const char* sub = kFolders[chunk[0] % 4];
    std::string rest(chunk.begin() + 1, chunk.end());
    std::string name = "sign.txt";
    if (*sub) {
        std::size_t slash = rest.find('/');
        if (slash == std::string::npos || slash == 0) return;
        name = rest.substr(0, slash);
        rest.erase(0, slash + 1);
        if (name.find('\0') != std::string::npos || name == "." || name == "..") return;
    }
    fs::create_directories(folder / sub);
    std::ofstream(folder / sub / name, std::ios::binary)
        .write(rest.data(), static_cast<std::streamsize>(rest.size()));
}

// Two tables alike: the same keys, each object's `parts` the same.
template <typename Table, typename Parts>
bool sameTable(const Table& a, const Table& b, Parts parts) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const auto& x, const auto& y) {
        return x.first == y.first && parts(x.second) == parts(y.second);
    });
}

bool sameContents(const SignMemory& a, const SignMemory& b) {
    auto record = [](const auto& o) { return std::tie(o.entry, o.record); };
    auto columns = [](const StoredGraphic& g) { return std::tie(g.header, g.data); };
    return sameTable(a.messages(), b.messages(), record) &&
           sameTable(a.sequences(), b.sequences(), record) &&
           sameTable(a.graphics(), b.graphics(), columns);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gm::test::TempFolder from("gm-fuzz-sign"), to("gm-fuzz-sign");
    const std::span<const std::uint8_t> input(data, size);
    for (auto at = input.begin(); at != input.end();) {
        auto end = std::find(at, input.end(), 0xFE);
        writeChunk(from.path(), std::span(at, end));
        at = end == input.end() ? end : end + 1;
    }

    const SignMemory memory(from.path());
    require(memory.messages().size() <= kMaxMessages);
    require(memory.sequences().size() <= kMaxSequences);
    require(memory.graphics().size() <= kMaxGraphics);
    require(memory.temperatureOffset() >= -9 && memory.temperatureOffset() <= 9);
    require(memory.userCount() <= 99'999'999);
    for (const auto& [name, m] : memory.messages())
        require(name == m.name && validMessageName(name));
    for (const auto& [name, s] : memory.sequences())
        require(name == s.name && validSequenceName(name));
    for (const auto& [number, g] : memory.graphics())
        require(number == g.number && number >= 101 && number <= 200);

    // Everything it holds, stored in a sign of its own, is held there alike after a restart.
    {
        SignMemory copy(to.path());
        for (const auto& [name, m] : memory.messages())
            require(copy.store(m) == SignMemory::Stored::Ok);
        for (const auto& [name, s] : memory.sequences())
            require(copy.store(s) == SignMemory::Stored::Ok);
        for (const auto& [number, g] : memory.graphics())
            require(copy.store(g) == SignMemory::Stored::Ok);
        if (memory.clockSet()) require(copy.setClock(memory.clockOffset()));
        require(copy.setTemperatureOffset(memory.temperatureOffset()));
        require(copy.setUserCount(memory.userCount()));
        require(copy.setImmediateSince(memory.immediateSince()));
    }
    const SignMemory again(to.path());
    require(sameContents(memory, again));
    require(again.clockSet() == memory.clockSet() && again.clockOffset() == memory.clockOffset());
    require(again.temperatureOffset() == memory.temperatureOffset());
    require(again.userCount() == memory.userCount());
    require(again.immediateSince() == memory.immediateSince());
    return 0;
}
