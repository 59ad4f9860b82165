#pragma once
// Files a station folder holds before the program starts.

#include <string>

#include "config/config_record.h"
#include "test_support/virtual_station.h"

namespace gm::test {

// .\MQ900.CFG holding `record` (the defaults: a tone-dialling modem installation), so that
// start-up reads it instead of opening the configuration screen.
inline void giveConfiguration(const VirtualStation& s, const config::ConfigRecord& record = {}) {
    auto image = config::encodeConfig(record);
    s.writeFile("MQ900.CFG", std::string(image.begin(), image.end()));
}

inline void giveConfiguration(const VirtualStation& s, char linkKind) {
    config::ConfigRecord record;
    record.linkKind = linkKind;
    giveConfiguration(s, record);
}

}  // namespace gm::test
