#include "comm/communications_screen.h"

#include <array>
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

std::string_view signNumberText(int sign) {
    static const std::array<std::string, 21> kTexts = [] {
        std::array<std::string, 21> t;
        for (int i = 0; i <= 20; ++i) t[static_cast<std::size_t>(i)] = std::to_string(i);
        return t;
    }();
    return kTexts[static_cast<std::size_t>(sign < 0 || sign > 20 ? 0 : sign)];
}

void communicationsScreen() {
    showVideoPage(0);
    if (config::configuration.linkKind == 'S') serialCommunicationsScreen();
    else modemCommunicationsScreen();
}

}  // namespace gm::comm
