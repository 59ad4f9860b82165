#pragma once
// The checks of host setting values, one a kind of value. Each looks at the value alone (and, for
// files named relative to it, the station folder); none opens a device, a socket or a file, so a
// port or camera that is well formed but cannot be opened is the link's or grabber's own notice.
// A verdict is nullopt for a good value, else what is wrong, worded to follow "key 'K': ".

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm::platform {

using SettingVerdict = std::optional<std::string>;

struct SettingContext {
    std::filesystem::path station;  // what relative file names are resolved against
};

SettingVerdict checkFrontendName(std::string_view value, const SettingContext&);
SettingVerdict checkWindowScale(std::int64_t value);
// A host folder: no control characters; `checkRootFolder` also refuses the empty name.
SettingVerdict checkRootFolder(std::string_view value, const SettingContext&);
SettingVerdict checkDriveFolder(std::string_view value, const SettingContext&);
// What stands behind a UART: "virtual", "none", an absolute device path, "tcp:HOST:PORT" or
// "rfc2217:HOST:PORT" (HOST a name, an IPv4 address or a bracketed IPv6 address; PORT 1-65535).
SettingVerdict checkPortSetting(std::string_view value, const SettingContext& = {});
SettingVerdict checkNoticeText(std::string_view value, const SettingContext&);
// The station clock that the offset gives now (host local time plus the offset) must lie in the
// years the station's DOS clock keeps, 1980-2099.
SettingVerdict checkClockOffset(std::int64_t seconds);
// Empty (no master code yet) or an encoded Argon2id hash:
// $argon2id$v=19$m=MEMORY,t=PASSES,p=LANES$SALT$HASH, salt and hash in unpadded base64.
SettingVerdict checkArgon2idHash(std::string_view value, const SettingContext&);
// "none", or an image file that exists (relative to the station folder).
SettingVerdict checkCameraSource(std::string_view value, const SettingContext&);
// Seconds a link wait may see nothing before it ends as ESC would: 0 (no limit) to 86400.
SettingVerdict checkLinkTimeout(std::int64_t seconds);
// The protocol trace file: empty (no trace), or a file name without control characters.
SettingVerdict checkTraceFile(std::string_view value, const SettingContext&);

// The fleet's broker: a host name or address; a TCP port 1-65535; a topic prefix or client id of
// 1-64 of A-Z a-z 0-9 . _ - (the prefix may have levels split by "/"), so no MQTT wildcard can
// stand in it; a list of signs such as "1-8" or "1,3-5" (each 1-20), or empty.
SettingVerdict checkBrokerHost(std::string_view value, const SettingContext&);
SettingVerdict checkNetworkPort(std::int64_t value);
SettingVerdict checkTopicPrefix(std::string_view value, const SettingContext&);
SettingVerdict checkClientId(std::string_view value, const SettingContext&);
SettingVerdict checkSignList(std::string_view value, const SettingContext&);
// A file name that may be empty (none), without control characters.
SettingVerdict checkOptionalFile(std::string_view value, const SettingContext&);

// "1,3-5" as the sign numbers 1, 3, 4, 5 (each 1-20, in the order given, each once); nullopt for
// anything else.
std::optional<std::vector<int>> parseSignList(std::string_view text);

}  // namespace gm::platform
