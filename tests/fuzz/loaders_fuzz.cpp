// The start-up loaders over a station folder made from the input: chunks separated by 0xFE, each
// a file whose first two bytes choose its kind (message, sequence, user graphic) and number, the
// rest its content. Keys that a full table or store waits for are Enter. Besides not crashing:
// every block in use belongs to exactly the entries loaded (nothing leaks when an item is
// dropped), and the two tables hold their entries in use first, in their sorted order.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "assembly/station_state.h"
#include "store/directory_entry.h"
#include "store/loaders.h"
#include "store/ramdisk.h"
#include "store/table_services.h"
#include "test_support/virtual_station.h"

namespace {

using namespace gm;

std::string fileName(std::uint8_t kind, std::uint8_t number) {
    char name[32];
    switch (kind % 3) {
        case 0: std::snprintf(name, sizeof name, "MESSAGE/M%03u.MSG", number); break;
        case 1:
            std::snprintf(name, sizeof name, "SEQUENCE/Q%03u.S%02u", number / 10, number % 10);
            break;
        default:
            std::snprintf(name, sizeof name, "pictures/USER%03u.PIX", 90 + number % 120);
            break;
    }
    return name;
}

std::size_t blocksOf(const store::DirectoryTable& t) {
    std::size_t n = 0;
    for (const store::DirectoryEntry& e : t.entries)
        if (store::entryInUse(e)) n += store::ramDisk.countChainBlocks(e);
    return n;
}

// The entries in use come first, in the tables' own order.
bool sorted(const store::DirectoryTable& t) {
    for (std::size_t i = 1; i < t.entries.size(); ++i) {
        if (!store::entryInUse(t.entries[i])) continue;
        if (!store::entryInUse(t.entries[i - 1])) return false;
        if (store::ordersBefore(t.entries[i], t.entries[i - 1])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    stationState.reset();
    std::vector<test::Step> enters(16, [](platform::Machine& m) { test::pressKey(m, "Enter"); });
    test::VirtualStation station(std::move(enters));
    for (const char* d : {"MESSAGE", "SEQUENCE", "pictures"})
        std::filesystem::create_directories(station.folder() / d);
    const std::span<const std::uint8_t> input(data, size);
    for (auto at = input.begin(); at != input.end();) {
        auto end = std::find(at, input.end(), 0xFE);
        if (end - at >= 2) {
            std::ofstream out(station.folder() / fileName(at[0], at[1]), std::ios::binary);
            out.write(reinterpret_cast<const char*>(&*at) + 2, end - at - 2);
        }
        at = end == input.end() ? end : end + 1;
    }
    station.run([] {
        store::clearRamDisk();
        store::resetAllocationPosition();
        store::loadSequences();
        store::loadMessages();
        store::loadUserGraphics();
    });
    std::size_t used = blocksOf(store::messageTable) + blocksOf(store::sequenceTable);
    for (const store::GraphicEntry& e : store::graphicTable.entries)
        if (store::graphicDefined(e) || e.firstBlock != store::BlockLink{})
            used += store::ramDisk.countChainBlocks(e);
    if (used != store::kBlockCount - store::ramDisk.freeBlockCount()) std::abort();
    if (!sorted(store::messageTable) || !sorted(store::sequenceTable)) std::abort();
    return 0;
}
