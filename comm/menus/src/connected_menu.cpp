// The connected screen on page 1: the link time, the sign's status lines and the ten functions.

#include "connected_menu.h"

#include <optional>
#include <string>

#include "comm/communications_screen.h"
#include "comm/link.h"
#include "comm/protocol.h"
#include "comm/transmission.h"
#include "console/console.h"
#include "data/comm_menus.h"
#include "menu_steps.h"
#include "sign_commands.h"
#include "special_user_functions.h"
#include "table_viewer.h"

namespace gm::comm {

namespace {

namespace Key = console::Key;

constexpr std::uint8_t kConnectedPage = 1;

// What connectedMenu does after a function. Leave means the link has already been ended; Failed
// leaves the hang-up and the failure text to connectedMenu, so a function returning it must not
// call linkFailure itself.
enum class After { Refresh, Leave, Failed };

bool showConnectedScreen(bool refreshText) {
    if (refreshText) clearWorkArea(data::UPDATING_STATUS_TEXT);
    prepareExchange();
    // The exchange comes before any text is written, so a failed one returns with the old lines
    // still on the page.
    if (!composeStatusLines(commMenus.statusLines)) return false;
    writeKeepingColour(0, 0, commMenus.linkTime);
    writeKeepingColour(2, 0, std::string(data::SIGN_STATUS_PREFIX) + commMenus.statusLines.status);
    writeKeepingColour(4, 0, commMenus.statusLines.secondLine);
    for (std::size_t i = 0; i < data::CONNECTED_MENU_LINES.size(); ++i)
        writeKeepingColour(static_cast<std::uint8_t>(data::CONNECTED_MENU_FIRST_ROW + i), 0,
                           data::CONNECTED_MENU_LINES[i]);
    if (refreshText) clearWorkArea();
    console::hideCursor();
    return true;
}

// F2, F3, F4.
After viewTable(std::string_view command) {
    clearWorkArea(data::REQUESTING_TABLE_TEXT);
    prepareExchange();
    const std::optional<SignReply> reply = sendCommand(command);
    // No reply covers a NAK, ESC and the time limit alike; each of them ends the link.
    if (!reply) return After::Failed;
    console::beepAndFlush();
    viewSignTable(reply->bytes);
    return After::Refresh;
}

// readSignedOffset: the field editor over two blank cells at the cursor. ESC gives nullopt; an
// answer that is no offset gives an empty value.
struct OffsetAnswer {
    // Empty when the typed text was no offset. Together with the outer optional this keeps three
    // cases apart: ESC, an unusable answer and a number.
    std::optional<int> value;
};
std::optional<OffsetAnswer> readSignedOffset() {
    const bios::CursorPos start = bios::cursorPosition(console::console.displayPage);
    // Buffer and screen are blanked together, so the editor starts from what the operator sees.
    // Two bytes are parsed afterwards whatever was typed, and without this an untouched field
    // would return earlier input.
    console::console.inputBuffer[0] = ' ';
    console::console.inputBuffer[1] = ' ';
    console::printText("  ");
    console::setCursor(start.row, start.column);
    console::showCursor();
    const console::EditEnd end =
        console::editField(2, console::CharClass::Any, start, static_cast<std::uint8_t*>(nullptr));
    console::hideCursor();
    if (end == console::EditEnd::Escape) return std::nullopt;
    const auto* b = console::console.inputBuffer.data();
    return OffsetAnswer{parseSignedOffset(std::string_view(reinterpret_cast<const char*>(b), 2))};
}

// The offset questions: the answer, or nullopt after ESC (which beeps). Answers that are not a
// number, or above `most`, beep and ask again.
std::optional<int> askOffset(std::string_view question, int most) {
    for (;;) {
        clearWorkArea();
        console::printTextAt(data::OFFSET_QUESTION_ROW, data::OFFSET_QUESTION_COLUMN, question);
        const std::optional<OffsetAnswer> answer = readSignedOffset();
        if (!answer) {
            console::beepAndFlush();
            return std::nullopt;
        }
        // Only the upper limit needs a test, since two characters leave room for no less than -9.
        // With a limit of 9, "12" is asked again while "-5" is accepted.
        if (answer->value && *answer->value <= most) return *answer->value;
        console::beepAndFlush();
    }
}

// F5: the PC's date and time, the hour moved by the offset on a modem link.
After setSignClock() {
    // Stays 0 on a direct link, where no question is asked and the sign gets the PC's own hour.
    int offset = 0;
    if (!directLink()) {
        const std::optional<int> asked = askOffset(data::TIME_OFFSET_QUESTION, 12);
        if (!asked) return After::Refresh;
        offset = *asked;
    }
    // Read after the question, so the time spent answering it does not make the clock sent to the
    // sign late.
    const dos::DosDate d = dos::getDate();
    const dos::DosTime t = dos::getTime();
    const std::string command =
        clockCommand(d.month, d.day, d.year, offsetHour(t.hour, offset), t.minute);
    prepareExchange();
    if (!sendCommand(command)) return After::Failed;
    console::beepAndFlush();
    return After::Refresh;
}

// F6.
After setTemperatureOffset() {
    // The limit is 9 because offsetCommand carries a single digit.
    const std::optional<int> offset = askOffset(data::TEMPERATURE_OFFSET_QUESTION, 9);
    if (!offset) return After::Refresh;
    prepareExchange();
    if (!sendCommand(offsetCommand(*offset))) return After::Failed;
    console::beepAndFlush();
    return After::Refresh;
}

// F9.
After clearSignData() {
    clearWorkArea();
    for (std::size_t i = 0; i < data::CLEAR_MENU_LINES.size(); ++i)
        console::printTextAt(static_cast<std::uint8_t>(data::WORK_AREA_ROW + i),
                             data::CLEAR_MENU_COLUMN, data::CLEAR_MENU_LINES[i]);
    console::hideCursor();
    for (;;) {
        const std::uint16_t key = console::readKey();
        if (console::charOf(key) == console::Char::Esc) return After::Refresh;
        // A key that names no command beeps and waits again with the menu still in place; nothing
        // is sent until a listed key arrives.
        const std::optional<std::string_view> command = clearCommandFor(console::charOf(key));
        if (!command) {
            console::beepAndFlush();
            continue;
        }
        if (directLink()) syncDirect();
        pauseLink();
        if (!sendCommand(*command)) return After::Failed;
        console::beepAndFlush();
        return After::Refresh;
    }
}

// F10 and ESC.
void terminateLink() {
    // The closing command needs the line, so it goes out before the modem hangs up. No reply is
    // read to show that it has gone; the modem pause stands between the two.
    endLink();
    if (!directLink()) {
        modemPause();
        hangUp();
    }
    showVideoPage(0);
    blankPromptRows();
    console::hideCursor();
    console::beepAndFlush();
}

After runFunction(std::uint16_t key) {
    switch (key) {
        case Key::F1: return updateSignData() ? After::Refresh : After::Failed;
        case Key::F2: return viewTable(MI_COMMAND);
        case Key::F3: return viewTable(SI_COMMAND);
        case Key::F4: return viewTable(GI_COMMAND);
        case Key::F5: return setSignClock();
        case Key::F6: return setTemperatureOffset();
        // Nothing to do here: the Refresh result makes connectedMenu ask for the status again and
        // redraw.
        case Key::F7: return After::Refresh;
        case Key::F8: return specialUserFunctions() ? After::Refresh : After::Failed;
        case Key::F9: return clearSignData();
        default: break;
    }
    // F10 and ESC, the only other keys the loop passes on.
    terminateLink();
    return After::Leave;
}

bool functionKey(std::uint16_t key) {
    // The zero low byte marks a key without a character. The range test alone would also accept
    // character keys whose scan codes lie between those of F1 and F10. ESC does have a character
    // and is tested separately.
    return ((key & 0xFF) == 0 && key >= Key::F1 && key <= Key::F10) ||
           console::charOf(key) == console::Char::Esc;
}

}  // namespace

// Draws the connected screen once without entering the key loop and hands back the status text. On
// failure `status` is left untouched and linkFailure has not been run, so the caller has to deal
// with the link.
bool showConnectedStatus(std::string& status) {
    commMenus.statusLines = StatusLines{};
    if (!showConnectedScreen(false)) return false;
    status = commMenus.statusLines.status;
    return true;
}

void prepareExchange() {
    if (directLink()) syncDirect();
    // Drops bytes left from earlier traffic, which readReply would otherwise take as the start of
    // the next reply.
    flushReceive();
    pauseLink();
}

void clearWorkArea(std::string_view text) {
    console::setCursor(data::WORK_AREA_ROW, 0);
    // One write runs on from column 0 across the following rows and resets their colour as well as
    // their text. An empty `text` just leaves the area blank.
    bios::writeCharAttr(' ', data::WORK_AREA_ATTRIBUTE, data::WORK_AREA_CELLS,
                        console::console.displayPage);
    if (!text.empty()) console::printTextAt(data::WORK_AREA_ROW, data::WORK_AREA_COLUMN, text);
    console::hideCursor();
}

void writeKeepingColour(std::uint8_t row, std::uint8_t column, std::string_view text) {
    // Counts cells across the page so that long text wraps by itself: from row 4, column 78, the
    // third character is cell 400, which is row 5, column 0. Text that reaches cell 2000 is cut
    // there.
    int linear = row * 80 + column;
    for (char c : text) {
        if (linear >= 25 * 80) break;
        console::setCursor(static_cast<std::uint8_t>(linear / 80),
                           static_cast<std::uint8_t>(linear % 80));
        console::putCharKeepingColour(static_cast<std::uint8_t>(c));
        ++linear;
    }
}

void linkFailure() {
    if (!directLink()) hangUp();
    // The page changes first, so that the blanking and the failure text land on page 0, where the
    // operator continues.
    showVideoPage(0);
    blankPromptRows();
    console::printTextAt(data::COMM_STATUS_ROW, 0, data::LINK_FAILURE_TEXT);
    console::hideCursor();
    console::beepAndFlush();
}

void connectedMenu() {
    // Starts from blanks, because a sign that reports an error leaves the second line as it was,
    // and that would be the previous sign's.
    commMenus.statusLines = StatusLines{};
    if (!showConnectedScreen(false)) {
        linkFailure();
        return;
    }
    for (;;) {
        // Keys pressed during the last exchange are dropped, so that none of them starts a
        // function the operator did not choose from the finished screen.
        console::flushKeyboard();
        console::beepAndFlush();
        std::uint16_t key = console::readKey();
        while (!functionKey(key)) {
            console::beepAndFlush();
            key = console::readKey();
        }
        switch (runFunction(key)) {
            case After::Leave: return;
            case After::Failed: linkFailure(); return;
            case After::Refresh:
                // Set again so that the redraw does not depend on the page the function left
                // showing. A failed status request here ends the link just as a failed function
                // does.
                showVideoPage(kConnectedPage);
                if (!showConnectedScreen(true)) {
                    linkFailure();
                    return;
                }
        }
    }
}

}  // namespace gm::comm
