#include "config/config_file.h"

#include <array>

#include "platform/pc.h"

namespace gm::config {

bool readConfigFile(ConfigRecord& record) {
    auto handle = dos::open(kConfigFileName, dos::OpenMode::Read);
    if (!handle) return false;
    std::array<std::uint8_t, kConfigFileSize> bytes{};
    auto got = dos::read(*handle, bytes);
    dos::close(*handle);
    if (got) decodeConfigOver(std::span(bytes).first(*got), record);
    return true;
}

ConfigWriteResult writeConfigFile(const ConfigRecord& record) {
    auto handle = dos::create(kConfigFileName, 0);
    if (!handle) return {handle.error()};
    const auto image = encodeConfig(record);
    auto put = dos::write(*handle, image);
    if (!put || *put != image.size()) {
        // The new file is never put in place: the previous one stays as it was.
        dos::abandon(*handle);
        return {put.error(), put.ok()};
    }
    return {dos::close(*handle)};
}

}  // namespace gm::config
