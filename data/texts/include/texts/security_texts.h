#pragma once
// The texts of the security code lock and its maintenance screen.

#include <string_view>

namespace gm::data {

inline constexpr std::string_view SECURITY_FILE = "\\PSWD.GMQ";
inline constexpr std::string_view SECURITY_PROMPT = "\r\nEnter current security code - ";
inline constexpr std::string_view SECURITY_INVALID = "\r\nInvalid password entered\r\n\n";
inline constexpr std::string_view SECURITY_TERMINATION = "\r\nSecurity termination\r\n\n";
inline constexpr std::string_view SECURITY_UNREADABLE = "\r\nSecurity file unreadable\r\n\n";
inline constexpr std::string_view SECURITY_MAINTENANCE_TITLE =
    "GLOWMARQUEE SECURITY PASSWORD MAINTENANCE";
inline constexpr std::string_view SECURITY_NEW_CODE_PROMPT =
    "\r\nEnter new security code (13 max) - ";
// What the maintenance screen says when the new code cannot be kept; the old file stays.
inline constexpr std::string_view SECURITY_NOT_SAVED =
    "\r\nSecurity code NOT saved, the old one stays - press any key";
// Each typed character is echoed as this, never as itself.
inline constexpr char SECURITY_ECHO = '*';

}  // namespace gm::data
