#pragma once
// The table viewer of the connected menu (F2-F4): a sign's table reply on page 2, brown on black,
// 20 lines a page.

#include <string_view>

namespace gm::comm {

// Shows `reply` (a table reply up to and including its BEL) from row 0, column 0: a carriage
// return starts the next line, a ">" ends the table and is shown, the BEL ends it unshown. With
// 20 lines full the PgDn footer asks for more; PgDn clears the page and goes on. At the end the
// end footer, and PgDn beeps. ESC shows page 1 again and returns; other keys beep.
void viewSignTable(std::string_view reply);

}  // namespace gm::comm
