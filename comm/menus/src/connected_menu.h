#pragma once
// The connected screen (page 1) and its ten functions, while a link is up.

#include <string_view>

#include "comm/protocol.h"

namespace gm::comm {

// Entered after the wake-up succeeded: the connected screen with a fresh status, then its keys
// until F10 or ESC (endLink, a modem hung up, page 0 again) or a failed exchange (the link
// failure path). Ctrl-C ends the program, which hangs up a modem link.
void connectedMenu();

// The usual preparation and composeStatusLines, the connected screen's rows 0 to 15 shown with
// the result; `status` gets the 75-character status text. False when an exchange failed.
bool showConnectedStatus(std::string& status);

// The link failure path: a modem link hung up, page 0 shown with rows 19 to 21 blanked, "NAK
// received or Interrupted by user" at row 21, column 0, a beep. No "GO" is sent.
void linkFailure();

// Before every exchange with the sign: syncDirect on a direct link, then flushReceive and
// pauseLink.
void prepareExchange();

// Rows 17 to 23 of page 1 cleared in cyan; with `text`, that text at row 17, column 20.
void clearWorkArea(std::string_view text = {});

// `text` written into the cells from row, column of the current page in the colours they hold:
// a sign's "$" or control bytes are shown, never obeyed.
void writeKeepingColour(std::uint8_t row, std::uint8_t column, std::string_view text);

}  // namespace gm::comm
