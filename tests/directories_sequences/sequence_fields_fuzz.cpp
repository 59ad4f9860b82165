// Any cells given to the sequence save's parsers (the screen may hold any byte of a file from
// outside): no crash, and what they accept keeps to what a schedule and a record may be.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "directories/sequence_fields.h"

namespace {
void require(bool ok) {
    if (!ok) __builtin_trap();
}
bool nameCharacter(std::uint8_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::directories;
    std::vector<std::uint8_t> cells(data, data + size);
    cells.resize(kMessageFieldCells, ' ');
    std::span<const std::uint8_t> all(cells);

    if (auto date = parseDateField(all.first(6))) {
        if (date->keyword.empty())
            require(date->month >= 1 && date->month <= 12 && date->day >= 1 && date->day <= 31);
        else
            require(date->keyword.size() == 3);
        if (auto time = parseTimeField(all.subspan(6, 6)))
            if (auto sign = parseSignField(all.subspan(12, 2)))
                require(sequenceFileName(*date, *time, *sign).size() == 12);
    }
    if (auto time = parseTimeField(all.first(6)))
        require(time->hour >= 0 && time->hour <= 23 && time->minute >= 0 && time->minute <= 59);
    if (auto sign = parseSignField(all.first(2))) require(*sign >= 1 && *sign <= 20);

    MessagesCheck check = checkMessagesField(all);
    if (!check.offendingCell) {
        std::vector<std::uint8_t> record = buildSequenceRecord(all);
        require(!record.empty() && record.back() == 0x00 &&
                record.size() <= kMessageFieldCells + 1);
        // Names of 1-8 characters joined by single commas.
        std::size_t name = 0;
        for (std::size_t k = 0; k + 1 < record.size(); ++k) {
            if (record[k] == ',') {
                require(name > 0);
                name = 0;
            } else {
                require(nameCharacter(record[k]) && ++name <= kMaxNameLength);
            }
        }
        require(record.size() == 1 || name > 0);
        // The estimate misses at most the NUL of a name that fills the last cell.
        require(check.estimatedLength + 1 >= record.size());
    } else {
        require(*check.offendingCell < kMessageFieldCells);
    }
    return 0;
}
