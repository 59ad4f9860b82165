/*
 * Opens the communications screen that matches the configured link kind, and supplies the small
 * steps shared with the connecting and connected screens.
 */
#include "comm/communications_screen.h"

#include <string>

#include "config/config_record.h"
#include "console/console.h"
#include "data/comm_menus.h"
#include "menu_steps.h"

namespace gm::comm {

void showVideoPage(std::uint8_t page) {
    bios::setDisplayPage(page);
    // Recorded as well as set, because clearWorkArea and the cursor reads take their page from
    // here.
    console::console.displayPage = page;
}

void blankPromptRows() {
    for (std::uint8_t row = 19; row <= 21; ++row) console::printTextAt(row, 0, console::BLANK_LINE);
}

std::string signNumberText(int sign) {
    return std::to_string(sign);
}

std::optional<int> askSignNumber() {
    console::printTextAt(data::SIGN_QUESTION_ROW, data::SIGN_QUESTION_COLUMN,
                         data::SIGN_NUMBER_QUESTION);
    console::showCursor();
    console::readLine(3, console::CharClass::Number);
    console::hideCursor();
    const auto& c = console::console;
    if (c.inputCount <= 1) return std::nullopt;
    int sign = 0;
    // The count includes the byte that ended the line, so the loop stops one short: "12" has count
    // 3 and gives 1 * 10 + 2 = 12.
    for (int i = 0; i + 1 < c.inputCount; ++i)
        sign = sign * 10 + (c.inputBuffer[static_cast<std::size_t>(i)] - '0');
    return sign;
}

void communicationsScreen() {
    showVideoPage(0);
    if (config::configuration.linkKind == 'S')
        serialCommunicationsScreen();
    else
        modemCommunicationsScreen();
}

}  // namespace gm::comm
