#include "comm/communications_screen.h"

#include <string>

#include "config/config_record.h"
#include "console/console.h"
#include "menu_steps.h"

namespace gm::comm {

void showVideoPage(std::uint8_t page) {
    bios::setDisplayPage(page);
    console::console.displayPage = page;
}

void printAt(std::uint8_t row, std::uint8_t column, std::string_view text) {
    console::setCursor(row, column);
    console::printText(text);
}

void blankPromptRows() {
    for (std::uint8_t row = 19; row <= 21; ++row) printAt(row, 0, console::BLANK_LINE);
}

std::string signNumberText(int sign) {
    return std::to_string(sign);
}

void communicationsScreen() {
    showVideoPage(0);
    if (config::configuration.linkKind == 'S')
        serialCommunicationsScreen();
    else
        modemCommunicationsScreen();
}

}  // namespace gm::comm
