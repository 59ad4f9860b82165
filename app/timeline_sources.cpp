/*
 * Gathers what a timeline needs to know about one sign: its schedule, a test for whether a message
 * is held, and the graphics its messages lack. One builder takes these from the station's update
 * plan, the other from a virtual sign's memory, which also supplies a clock offset. Both fill the
 * same structure, so the two origins differ only in where the answers come from. A separate check
 * walks the station's sequence names and words a warning for those whose number leads to no sign.
 */
#include "timeline_sources.h"

#include "comm/link.h"
#include "comm/sign_directory.h"
#include "comm/sign_plan.h"
#include "sign/sign_memory.h"
#include "virtual_sign_numbers.h"

namespace gm::app {

SignTimelineSource stationSource(int sign) {
    const comm::SignPlan plan = comm::planSignUpdate(sign);
    SignTimelineSource src;
    src.sign = sign;
    src.holder = "the station";
    src.schedule.signNumber = sign;
    for (const comm::PlannedSequence& s : plan.sequences)
        src.schedule.sequences.push_back({s.name, s.messages, false});
    // Asks the station's tables each time it is called, whereas the missing graphics below are
    // worked out once, here.
    src.holdsMessage = [](const std::string& name) { return comm::stationHoldsMessage(name); };
    for (const store::DirectoryEntry* m : plan.messages) {
        std::vector<int> lacking;
        for (int g : comm::graphicsNeededBy(*m))
            if (!comm::graphicDefined(g)) lacking.push_back(g);
        // Only messages that lack something get an entry, so a message absent from the map needs
        // no further graphics.
        if (!lacking.empty()) src.missingGraphics[std::string(store::entryBaseName(*m))] = lacking;
    }
    return src;
}

std::optional<SignTimelineSource> virtualSignSource(int sign,
                                                    const std::filesystem::path& signsFolder,
                                                    std::string& why) {
    const std::optional<std::string> name = virtualSignOfStationNumber(sign);
    if (!name) {
        why = "sign " + std::to_string(sign) + ": the station reaches no virtual sign as sign " +
              std::to_string(sign) +
              (comm::directLink() ? " (a direct installation has signs 1 and 2)"
                                  : " (no entry in the sign directory)");
        return std::nullopt;
    }
    // Read only: a memory is loaded from its folder and nothing is written.
    const auto memory = std::make_shared<sign::SignMemory>(signsFolder / *name);
    SignTimelineSource src;
    src.sign = sign;
    src.holder = "sign " + std::to_string(sign);
    src.schedule = memory->schedule(sign);
    src.clockOffsetSeconds = memory->clockOffset();
    // The lambda shares ownership of the memory, which would otherwise be destroyed on return
    // while the source still asks it about messages.
    src.holdsMessage = [memory](const std::string& n) { return memory->holdsMessage(n); };
    for (const auto& [message, stored] : memory->messages()) {
        std::vector<int> lacking;
        for (int g : comm::graphicsNeededBy(stored.record))
            if (!memory->graphics().count(g)) lacking.push_back(g);
        if (!lacking.empty()) src.missingGraphics[message] = lacking;
    }
    return src;
}

std::vector<std::string> unreachableSequenceWarnings() {
    std::vector<std::string> out;
    for (const std::string& name : comm::stationSequenceNames()) {
        // The sign number is the last two of exactly twelve characters: a name ending in "07"
        // gives 0 * 10 + 7 = 7. Any other shape gives 0, which the range test below rejects.
        const bool numbered = name.size() == 12 && name[10] >= '0' && name[10] <= '9' &&
                              name[11] >= '0' && name[11] <= '9';
        const int sign = numbered ? (name[10] - '0') * 10 + (name[11] - '0') : 0;
        // Tested first, so the directory is asked only for numbers it has entries for.
        if (sign < 1 || sign > static_cast<int>(comm::kSignCount)) {
            out.push_back("sequence " + name + " is for " +
                          (numbered ? "sign " + name.substr(10) : std::string("no sign")) +
                          ": signs are numbered 1-20");
        } else if (comm::directLink() ? sign > 2
                                      : !comm::entryAssigned(comm::signDirectory.entry(sign))) {
            out.push_back("sequence " + name + " is for sign " + std::to_string(sign) + ", which " +
                          (comm::directLink() ? "a direct installation does not have (signs 1, 2)"
                                              : "has no entry in the sign directory"));
        }
    }
    return out;
}

}  // namespace gm::app
