/*
 * Works out what a sign should hold from the station's own tables. The sign's sequences name
 * messages, and the records of those messages name graphics, so planSignUpdate follows that chain
 * and sets aside whatever the station lacks. The plan points into the store's tables rather than
 * copying entries, so it is valid only while those tables stay unchanged.
 */
#include "comm/sign_plan.h"

#include <algorithm>

#include "comm/transmission.h"
#include "record_reading.h"

namespace gm::comm {

namespace {

constexpr int kFirstUserGraphic = 101;

// Characters 10 and 11 of an entry's name hold the sign as two digits, so sign 7 matches '0' and
// '7'.
bool belongsTo(const store::DirectoryEntry& e, int sign) {
    return store::entryInUse(e) && e.name[10] == static_cast<char>('0' + sign / 10 % 10) &&
           e.name[11] == static_cast<char>('0' + sign % 10);
}

template <class T>
void addOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

std::vector<int> graphicsNeededBy(const store::DirectoryEntry& message) {
    return graphicsNeededBy(messageRecordBytes(message));
}

std::vector<int> graphicsNeededBy(std::span<const std::uint8_t> record) {
    std::array<FlagByte, store::kGraphicEntries> needed{};
    markPictureReferences(record, needed);
    std::vector<int> numbers;
    for (std::size_t i = 0; i < needed.size(); ++i)
        if (isSet(needed[i])) numbers.push_back(kFirstUserGraphic + static_cast<int>(i));
    return numbers;
}

bool graphicDefined(int number) {
    // The range test must come first, since the number becomes an index into the table.
    if (number < kFirstUserGraphic || number >= kFirstUserGraphic + 100) return false;
    return store::graphicTable.entries[static_cast<std::size_t>(number - kFirstUserGraphic)]
               .header[0] == '*';
}

bool stationHoldsMessage(std::string_view name) {
    return findMessage(name).has_value();
}

SignPlan planSignUpdate(int sign) {
    SignPlan plan;
    plan.sign = sign;
    std::vector<int> needed;
    for (const store::DirectoryEntry& e : store::sequenceTable.entries) {
        if (!belongsTo(e, sign)) continue;
        PlannedSequence s{&e, std::string(store::entryFileName(e)),
                          sequenceNames(sequenceRecordBytes(e))};
        for (const std::string& name : s.messages) {
            const std::optional<std::size_t> place = findMessage(name);
            if (!place) {
                // The sequence stays in the plan even when one of its messages is missing.
                addOnce(plan.missingMessages, name);
                continue;
            }
            const store::DirectoryEntry* m = &store::messageTable.entries[*place];
            // A message shared by several sequences is planned once, at its first use; its
            // graphics were gathered then.
            if (std::find(plan.messages.begin(), plan.messages.end(), m) != plan.messages.end())
                continue;
            plan.messages.push_back(m);
            for (int g : graphicsNeededBy(*m)) addOnce(needed, g);
        }
        plan.sequences.push_back(std::move(s));
    }
    // Sorting before the split leaves both graphic lists in ascending order.
    std::sort(needed.begin(), needed.end());
    for (int g : needed) (graphicDefined(g) ? plan.graphics : plan.missingGraphics).push_back(g);
    return plan;
}

std::vector<std::string> stationSequenceNames() {
    std::vector<std::string> names;
    for (const store::DirectoryEntry& e : store::sequenceTable.entries)
        if (store::entryInUse(e)) names.emplace_back(store::entryFileName(e));
    return names;
}

}  // namespace gm::comm
