/*
 * Shows the sign's user count on its own text page and lets the operator preset it. After each F1
 * the count is asked from the sign again, so the screen shows what the sign reports rather than
 * what was typed. Every command is preceded by prepareExchange, and a failed exchange returns
 * false at once.
 */
#include "special_user_functions.h"

#include <optional>
#include <string>

#include "comm/protocol.h"
#include "connected_menu.h"
#include "console/console.h"
#include "data/comm_menus.h"
#include "menu_steps.h"
#include "sign_commands.h"

namespace gm::comm {

namespace {

constexpr std::uint8_t kSpecialPage = 2, kConnectedPage = 1;

// "UI" and the page with its count; false when the exchange failed.
bool showCountPage() {
    prepareExchange();
    const std::optional<SignReply> reply = sendCommand(UI_COMMAND);
    // Returns before the page is switched or cleared, so the screen stays as it was.
    if (!reply) return false;
    console::beepAndFlush();
    showVideoPage(kSpecialPage);
    console::setCursor(0, 0);
    // Lays down the page's colour, which writeKeepingColour then preserves; it must come before
    // the lines.
    bios::writeCharAttr(' ', data::SPECIAL_PAGE_ATTRIBUTE, 80 * 25, kSpecialPage);
    for (std::size_t i = 0; i < data::SPECIAL_USER_LINES.size(); ++i) {
        std::string line(data::SPECIAL_USER_LINES[i]);
        if (i == data::SPECIAL_COUNT_LINE) line += userCountField(reply->text());
        writeKeepingColour(static_cast<std::uint8_t>(i), 0, line);
    }
    console::hideCursor();
    return true;
}

// The typed digits, or nothing when none were typed or ESC.
std::string askPresetCount() {
    console::printTextAt(data::PRESET_QUESTION_ROW, data::PRESET_QUESTION_COLUMN,
                         data::PRESET_COUNT_QUESTION);
    console::showCursor();
    console::readLine(9, console::CharClass::Number);
    console::hideCursor();
    const auto& c = console::console;
    // inputCount is one more than the number of digits: 4 means three digits, and 1 or less means
    // none.
    if (c.inputCount <= 1) return {};
    return std::string(reinterpret_cast<const char*>(c.inputBuffer.data()), c.inputCount - 1u);
}

}  // namespace

bool specialUserFunctions() {
    if (!showCountPage()) return false;
    for (;;) {
        const std::uint16_t key = console::readKey();
        if (console::charOf(key) == console::Char::Esc) {
            showVideoPage(kConnectedPage);
            return true;
        }
        if (key != console::Key::F1) {
            console::beepAndFlush();
            continue;
        }
        const std::string digits = askPresetCount();
        if (!digits.empty()) {
            prepareExchange();
            if (!sendCommand(presetCommand(digits))) return false;
            console::beepAndFlush();
        }
        // Also runs when nothing was typed, since repainting the page is what removes the
        // question.
        if (!showCountPage()) return false;
    }
}

}  // namespace gm::comm
