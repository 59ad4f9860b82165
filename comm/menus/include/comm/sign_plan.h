#pragma once
// What an update of a sign would leave in it, worked out from the station's tables as the update
// walks them, without a link: the sign's sequences in table order, the messages they name (each
// once, in the order the update frames them), the names the station lacks, and the user graphics
// those messages need. The timeline shows what the signs would run from it, and the audit
// compares a sign's tables with it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/directory_entry.h"

namespace gm::comm {

struct PlannedSequence {
    const store::DirectoryEntry* entry = nullptr;  // in the sequence table
    std::string name;                              // its file name, "$ON_0700.S01"
    std::vector<std::string> messages;             // as its record names them
};

struct SignPlan {
    int sign = 0;
    std::vector<PlannedSequence> sequences;
    std::vector<const store::DirectoryEntry*> messages;  // in the message table
    std::vector<std::string> missingMessages;            // named, not in the station, each once
    std::vector<int> graphics;                           // needed and defined, 101-200
    std::vector<int> missingGraphics;                    // needed, not defined at the station
    // The update clears the sign's messages only when it sends it a sequence.
    bool clearsMessages() const { return !sequences.empty(); }
};

// The plan of sign `sign` (1-20, or any two-digit number a sequence name may hold).
SignPlan planSignUpdate(int sign);

// Every sequence in the station's table, as file names, in table order.
std::vector<std::string> stationSequenceNames();

// The user graphics (101-200) a message's picture references need: of a record's bytes, and of
// a message in the station's table.
std::vector<int> graphicsNeededBy(std::span<const std::uint8_t> record);
std::vector<int> graphicsNeededBy(const store::DirectoryEntry& message);

// True when user graphic `number` (101-200) is defined at the station.
bool graphicDefined(int number);
// True when the station holds a message of this name.
bool stationHoldsMessage(std::string_view name);

}  // namespace gm::comm
