#pragma once
// The installation's configuration: one record, read at start-up from .\MQ900.CFG and written back
// whole (208 bytes, little-endian) by the configuration screen.

#include <array>
#include <cstdint>
#include <span>

namespace gm::config {

struct ConfigRecord {
    std::array<char, 6> salesOrder;
    std::array<std::array<char, 32>, 3> customer;
    std::array<std::array<char, 32>, 3> installer;
    std::uint16_t signLength = 80;  // dot columns
    std::uint8_t lineCount = 2;     // 1-4, the number itself
    char displayMode = 'M';         // 'N' normal, 'M' matrix
    char signModel = '3';           // '3' ALDER, '4' BIRCH, '6' CEDAR, '7' MAPLE
    char linkKind = 'T';            // 'S' RS232, 'T' modem tone dialling, 'P' modem pulse dialling
    std::uint16_t portBase = 0;
    std::uint16_t linkDivisor = 0x30;

    ConfigRecord() {
        salesOrder.fill(' ');
        for (auto& line : customer) line.fill(' ');
        for (auto& line : installer) line.fill(' ');
    }
};

inline constexpr std::size_t kConfigFileSize = 208;

// The station's (assembly/station_state.h).
extern ConfigRecord& configuration;

// The file image of a record, and a record read over `into` from up to 208 bytes of a file.
std::array<std::uint8_t, kConfigFileSize> encodeConfig(const ConfigRecord& record);
void decodeConfigOver(std::span<const std::uint8_t> bytes, ConfigRecord& into);

}  // namespace gm::config
