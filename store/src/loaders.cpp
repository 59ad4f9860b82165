// Start-up loaders of sequences, messages and user graphics.

#include "store/loaders.h"

#include <algorithm>

#include "platform/pc.h"
#include "store/ramdisk.h"
#include "store/record_files.h"
#include "store/table_services.h"
#include "store_notices.h"
#include "store_texts/store_texts.h"

namespace gm::store {

namespace {

struct DirectoryKind {
    DirectoryTable& table;
    std::string_view directory;
    std::string_view pattern;
    std::string_view limitText;
    void (*sort)();
};

// Files are taken in the order the directory search returns them, ordinary files only.
void loadDirectory(const DirectoryKind& kind) {
    if (dos::changeDirectory(kind.directory) != dos::DosError::None) return;
    std::size_t remaining = kind.table.entries.size();
    std::size_t next = 0;
    for (auto found = dos::findFirst(kind.pattern, 0); found; found = dos::findNext()) {
        if (remaining == 0) {
            showLimitReached(kind.limitText);
            break;
        }
        DirectoryEntry& e = kind.table.entries[next];
        e = DirectoryEntry{};
        e.time = found->stamp.time;
        e.date = found->stamp.date;
        e.sortKey = kMessageSortKey;
        setEntryFileName(e, found->name);
        auto handle = dos::open(found->name, dos::OpenMode::Read);
        if (!handle) {
            e = DirectoryEntry{};
            continue;
        }
        ChainResult r = ramDisk.writeChainFromFile(*handle, e.firstBlock);
        if (r != ChainResult::Stored) {
            ramDisk.freeChain(e);
            e = DirectoryEntry{};
            dos::close(*handle);
            // A file that cannot be read stays on disk unloaded; the others still load.
            if (r == ChainResult::ReadFailed) continue;
            showRamDiskEnd(data::RAMDISK_END_MESSAGE_KIND);
            break;
        }
        ++next;
        --remaining;
    }
    kind.sort();
    if (entryInUse(kind.table.entries[0])) kind.table.entries[0].name[kMarkByte] = kCurrentMark;
    dos::changeDirectory("..");
}

// 100 x c1 + 10 x c2 + c3 from the low four bits of the three characters after "USER".
int userGraphicNumber(std::string_view name) {
    auto digit = [&](std::size_t i) { return i < name.size() ? (name[i] & 0x0F) : 0; };
    return 100 * digit(4) + 10 * digit(5) + digit(6);
}

}  // namespace

void loadSequences() {
    loadDirectory(
        {sequenceTable, SEQUENCE_DIRECTORY, "*.S??", data::SEQUENCE_LIMIT_TEXT, sortSequenceTable});
}

void loadMessages() {
    loadDirectory(
        {messageTable, MESSAGE_DIRECTORY, "*.MSG", data::MESSAGE_LIMIT_TEXT, sortMessageTable});
}

void loadUserGraphics() {
    if (dos::changeDirectory(PICTURE_DIRECTORY) != dos::DosError::None) return;
    std::size_t remaining = graphicTable.entries.size();
    for (auto found = dos::findFirst("USER???.PIX", 0); found; found = dos::findNext()) {
        if (remaining == 0) {
            showLimitReached(data::GRAPHIC_LIMIT_TEXT);
            break;
        }
        int position = userGraphicNumber(found->name) - kFirstUserPicture;
        if (position < 0 || position >= static_cast<int>(graphicTable.entries.size())) continue;
        auto handle = dos::open(found->name, dos::OpenMode::Read);
        if (!handle) continue;
        GraphicEntry& e = graphicTable.entries[static_cast<std::size_t>(position)];
        // Two names can give one number: the later file replaces the earlier one, whose blocks
        // are freed first so that none is lost. `remaining` counts the free entries.
        if (graphicDefined(e) || e.firstBlock != BlockLink{}) {
            ramDisk.freeChain(e);
            ++remaining;
        }
        e = GraphicEntry{};
        auto header = dos::read(*handle, e.header);
        ChainResult r =
            header ? ramDisk.writeChainFromFile(*handle, e.firstBlock) : ChainResult::ReadFailed;
        if (r != ChainResult::Stored) {
            ramDisk.freeChain(e);
            e = GraphicEntry{};
            dos::close(*handle);
            if (r == ChainResult::ReadFailed) continue;
            showRamDiskEnd(data::RAMDISK_END_GRAPHIC_KIND);
            break;
        }
        --remaining;
    }
    dos::changeDirectory("..");
}

}  // namespace gm::store
