#pragma once
// A settings file of the given text, read as the station reads glowmarquee.toml.

#include <optional>
#include <string>
#include <string_view>

#include "host/settings.h"
#include "test_support/temp_folder.h"

inline std::optional<gm::platform::SettingsError> loadSettingsText(
    std::string_view text, gm::platform::HostSettings& into) {
    gm::test::TempFolder dir;
    dir.write("glowmarquee.toml", std::string(text));
    return gm::platform::loadSettings(dir / "glowmarquee.toml", into);
}
