// The texts of the serial link and the sign protocol.

#include "comm_texts/comm_texts.h"

namespace gm::data {

// A const at namespace scope has internal linkage unless an extern declaration comes first, so
// without the header these definitions would not link.
const std::string_view SIGN_BUSY_TEXT = "Selected sign giving busy response";
// The blanks bring this to 30 characters, the length of UNDEFINED_RESPONSE_TEXT.
const std::string_view SIGN_NOT_ANSWERING_TEXT = "Selected sign not answering   ";
const std::string_view USER_TERMINATED_TEXT = "User terminated call";
const std::string_view UNDEFINED_RESPONSE_TEXT = "Undefined modem response error";

const std::string_view NAK_RECEIVED_REASON = "NAK received";
const std::string_view INTERRUPTED_REASON = "Interrupted by user";
const std::string_view CARRIER_LOST_REASON = "Carrier lost: the line went down";
const std::string_view INVALID_SIGN_REASON = "Invalid sign number";
// Ends in a blank because the seconds follow directly.
const std::string_view TIME_LIMIT_REASON = "No end to a wait on the line within ";
const std::string_view SIGN_TIME_LIMIT_REASON = "Sign not done within ";

const std::string_view TERMINATING_LINK_TEXT = "TERMINATING LINK";

// With its two digits and the close, the counter takes 11 characters.
const std::string_view BLOCK_COUNTER_OPEN = " Block <";
const std::string_view BLOCK_COUNTER_CLOSE = ">";

// The extra blanks before the dash make all three error texts 37 characters long, so the revision
// starts at the same offset in each.
const std::string_view MEMORY_ERROR_TEXT = " MEMORY error (NMI) detected   - Rev ";
const std::string_view STACK_ERROR_TEXT = " STACK overflow error detected - Rev ";
const std::string_view RESTART_ERROR_TEXT = " RESTART (0FFH) error detected - Rev ";
const std::string_view ERROR_LOCATION_TEXT = " - location - ";
const std::string_view POWER_MODE_TEXT = "in \"POWER\" mode ";
const std::string_view STATUS_ON_TEXT = "ON";
const std::string_view STATUS_OFF_TEXT = "OFF";
const std::string_view OPERATING_TEXT = "\"OPERATING\" ";
const std::string_view FROM_SCHEDULE_TEXT = "from SCHEDULE ";
// Five blanks pad this to the 14 characters of FROM_SCHEDULE_TEXT.
const std::string_view IMMEDIATE_TEXT = "IMMEDIATE     ";

}  // namespace gm::data
