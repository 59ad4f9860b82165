#pragma once
// The texts the link steps and the sign protocol show.

#include <array>
#include <string_view>

namespace gm::data {

// showConnectFailure, by failure code.
extern const std::string_view SIGN_BUSY_TEXT;           // code "7"
extern const std::string_view SIGN_NOT_ANSWERING_TEXT;  // code "3" (three trailing blanks)
extern const std::string_view USER_TERMINATED_TEXT;     // ESC (or the link time limit)
extern const std::string_view UNDEFINED_RESPONSE_TEXT;  // anything else

// Why a link step failed, as an unattended run reports it (with the texts above).
extern const std::string_view NAK_RECEIVED_REASON;     // the sign answered NAK
extern const std::string_view INTERRUPTED_REASON;      // ESC while the link was up
extern const std::string_view CARRIER_LOST_REASON;     // DCD fell, NO CARRIER online
extern const std::string_view INVALID_SIGN_REASON;     // no such sign on this link
extern const std::string_view TIME_LIMIT_REASON;       // then the seconds and the setting
extern const std::string_view SIGN_TIME_LIMIT_REASON;  // then the seconds and the setting

// endLink, at row 17, column 20.
extern const std::string_view TERMINATING_LINK_TEXT;

// sendFrame's counter: BLOCK_COUNTER_OPEN, two digits, BLOCK_COUNTER_CLOSE.
extern const std::string_view BLOCK_COUNTER_OPEN;   // " Block <"
extern const std::string_view BLOCK_COUNTER_CLOSE;  // ">"

// The status texts of an "AI" reply. Errors: MEMORY (position 0 "N"), STACK ("S"), RESTART ("R"),
// each followed by the revision, ERROR_LOCATION_TEXT and the location.
extern const std::string_view MEMORY_ERROR_TEXT;
extern const std::string_view STACK_ERROR_TEXT;
extern const std::string_view RESTART_ERROR_TEXT;
extern const std::string_view ERROR_LOCATION_TEXT;  // " - location - "
extern const std::string_view POWER_MODE_TEXT;      // the 16 characters in "POWER" mode
extern const std::string_view STATUS_ON_TEXT;       // "ON"
extern const std::string_view STATUS_OFF_TEXT;      // "OFF"
extern const std::string_view OPERATING_TEXT;       // "OPERATING" in double quotes and a blank
extern const std::string_view FROM_SCHEDULE_TEXT;   // "from SCHEDULE "
extern const std::string_view IMMEDIATE_TEXT;       // "IMMEDIATE     "

}  // namespace gm::data
