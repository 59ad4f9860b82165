#pragma once
// F8 of the connected menu: the SPECIAL USER FUNCTIONS page (page 2, yellow) with the sign's
// user count, and its preset.

namespace gm::comm {

// Reads the count with "UI" and shows the page; F1 presets the count with "PL" and the page is
// shown again with a new "UI"; ESC shows page 1 again and returns true. False when an exchange
// failed (the caller takes the link failure path).
bool specialUserFunctions();

}  // namespace gm::comm
