// The tests' definition of send immediate for a sequence.

#include "transmission_double.h"

#include "directories/sequence_transmission.h"

namespace gm::directories::testing {
TransmissionDouble transmission;
}  // namespace gm::directories::testing

namespace gm::comm {

bool sendSequenceNow(store::DirectoryEntry& entry) {
    auto& t = directories::testing::transmission;
    ++t.calls;
    t.fileName = std::string(store::entryFileName(entry));
    return t.accepts;
}

}  // namespace gm::comm
