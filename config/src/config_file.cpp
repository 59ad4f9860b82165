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
        // The created file is put in place only at close; a handle left open never replaces the
        // previous file (its scratch copy goes when the machine does).
        return {put.error(), put.ok()};
    }
    return {dos::close(*handle)};
}

}  // namespace gm::config
