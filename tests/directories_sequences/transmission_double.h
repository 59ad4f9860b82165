#pragma once
// The sequence transmission as the tests link it: it notes the entry it is handed and answers as
// the test says.

#include <cstddef>
#include <string>

namespace gm::directories::testing {

struct TransmissionDouble {
    bool accepts = false;
    std::size_t calls = 0;
    std::string fileName;  // of the last entry handed over
};
extern TransmissionDouble transmission;

}  // namespace gm::directories::testing
