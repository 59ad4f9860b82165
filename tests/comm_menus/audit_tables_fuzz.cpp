// What a sign answers to MI, SI, GI and CI, any bytes, read by the audit: nothing breaks, every
// difference names a planned or a held item once, and a well-formed line of the planned message
// in front of the message table puts it in sync.

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "comm/sign_audit.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::comm;
    // The four texts, separated by "|".
    std::string texts[4];
    std::size_t part = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '|' && part < 3)
            ++part;
        else
            texts[part] += static_cast<char>(data[i]);
    }
    // HELLO (saved 04/12/25 14:00) in the one sequence $ON_0700.S01; graphic 105 needed.
    static gm::store::DirectoryEntry hello{}, sequence{};
    hello.time = 0x7000;
    hello.date = 0x5A8C;
    gm::store::setEntryFileName(hello, "HELLO.MSG");
    gm::store::setEntryFileName(sequence, "$ON_0700.S01");
    SignPlan plan;
    plan.sign = 1;
    plan.sequences.push_back({&sequence, "$ON_0700.S01", {"HELLO"}});
    plan.messages.push_back(&hello);
    plan.graphics.push_back(105);

    const std::vector<AuditDifference> found = compareWithPlan(plan, texts[0], texts[1], texts[2]);
    std::set<std::pair<std::string, std::string>> seen;
    for (const AuditDifference& d : found) {
        if (d.kind != "message" && d.kind != "sequence" && d.kind != "graphic") __builtin_trap();
        if (d.name.empty() || d.what.empty()) __builtin_trap();
        if (!seen.insert({d.kind, d.name}).second) __builtin_trap();
    }
    for (const AuditDifference& d :
         compareWithPlan(plan, "HELLO    04/12/25 14:00\r" + texts[0], texts[1], texts[2]))
        if (d.kind == "message" && d.name == "HELLO") __builtin_trap();

    if (const std::optional<std::int64_t> clock = readSignClock(texts[3]))
        if (*clock % 60 != 0) __builtin_trap();
    return 0;
}
