// MODEM COMMUNICATIONS: the sign directory on two columns of ten, edited in place and written to
// .\MQ900.PN after every change; F9 calls the highlighted sign.

#include <optional>
#include <string>

#include "comm/communications_screen.h"
#include "comm/sign_directory.h"
#include "console/console.h"
#include "console/disk_fault.h"
#include "console/program_state.h"
#include "data/comm_menus.h"
#include "menu_steps.h"

namespace gm::comm {

namespace {

namespace Key = console::Key;
namespace Place = data::SignEntryPlace;
namespace Colour = data::SignEntryColour;

// Runs the modem screen: a key loop over the twenty directory entries, with the current one held
// in commMenus.selectedSign. Moving, editing, deleting and calling act on that selection and
// redraw from signDirectory, so the screen follows the directory in memory rather than the file.
// Changes are made in memory first and then saved. Messages on the status row set
// commMenus.noteOnStatusRow, which the loop uses to clear them at the next key.
constexpr int kFirstSign = 1, kLastSign = 20;

bios::CursorPos entryStart(int sign) {
    const bool left = sign <= Place::kPerColumn;
    // Signs count from 1, so one is taken off before the remainder: with ten to a column, sign 13
    // lands on the third row of the right column, and sign 10 on the last row of the left.
    const int row = Place::kFirstRow + (sign - 1) % Place::kPerColumn;
    return {static_cast<std::uint8_t>(row), left ? Place::kLeftColumn : Place::kRightColumn};
}

// The entry's 16 cells, or "unassigned      ". The bytes go straight into the cells, so a
// control byte read from the file shows as its glyph instead of steering the output.
void drawCells(int sign, std::uint8_t attribute, std::string_view cells) {
    const bios::CursorPos at = entryStart(sign);
    // The cell left of the number gets the same colour, so the bar begins one column before the
    // text; entries must therefore not start at column 0.
    console::setCursor(at.row, static_cast<std::uint8_t>(at.column - 1));
    bios::writeCharAttr(' ', attribute, 1, console::console.displayPage);
    // Exactly kSignNumberLength characters are read from `cells` without a length check, so
    // callers must pass at least that many.
    for (std::size_t i = 0; i < kSignNumberLength; ++i) {
        console::setCursor(at.row, static_cast<std::uint8_t>(at.column + i));
        bios::writeCharAttr(static_cast<std::uint8_t>(cells[i]), attribute, 1,
                            console::console.displayPage);
    }
    console::hideCursor();
}

void drawEntry(int sign, std::uint8_t attribute) {
    const SignNumberEntry& e = signDirectory.entry(sign);
    drawCells(
        sign, attribute,
        entryAssigned(e) ? std::string_view(e.data(), e.size()) : data::UNASSIGNED_ENTRY_TEXT);
}

void highlight() {
    drawEntry(commMenus.selectedSign, Colour::kHighlighted);
}

void paintModemScreen() {
    showVideoPage(0);
    console::paintScreen(data::MODEM_COMMUNICATIONS_SCREEN);
    for (int sign = kFirstSign; sign <= kLastSign; ++sign) drawEntry(sign, Colour::kNormal);
    highlight();
}

// The entry a cursor key moves to; nullopt when the move goes past an edge.
std::optional<int> movedTo(int sign, std::uint16_t key) {
    // The target is worked out freely and checked once at the end. Left from sign 5 gives -5 and
    // is refused, while Down from sign 10 gives 11, the top of the right column.
    int to = sign;
    switch (key) {
        case Key::Up: to = sign - 1; break;
        case Key::Down: to = sign + 1; break;
        case Key::Left: to = sign - 10; break;
        case Key::Right: to = sign + 10; break;
        case Key::Home: to = kFirstSign; break;
        case Key::End: to = kLastSign; break;
        default: return std::nullopt;
    }
    if (to < kFirstSign || to > kLastSign) return std::nullopt;
    return to;
}

bool isMoveKey(std::uint16_t key) {
    return key == Key::Up || key == Key::Down || key == Key::Left || key == Key::Right ||
           key == Key::Home || key == Key::End;
}

void move(std::uint16_t key) {
    const std::optional<int> to = movedTo(commMenus.selectedSign, key);
    if (!to) {
        console::beepAndFlush();
        return;
    }
    // The old entry must be redrawn while selectedSign still names it; afterwards highlight draws
    // the new one.
    drawEntry(commMenus.selectedSign, Colour::kNormal);
    commMenus.selectedSign = *to;
    highlight();
}

std::string saveFailureReason(const SignDirectorySaveResult& r) {
    // The order matters: an explicit full disk wins over the error code, then the console's own
    // wording for a disk fault, and only an error that none of these cover is reported by its DOS
    // number.
    if (r.diskFull) return std::string(data::SIGN_DIRECTORY_DISK_FULL_REASON);
    if (auto told = console::diskFaultReason(r.error)) return std::string(*told);
    if (r.error == platform::DosError::WriteFault)
        return std::string(data::SIGN_DIRECTORY_DISK_FULL_REASON);
    if (r.error == platform::DosError::AccessDenied)
        return std::string(data::SIGN_DIRECTORY_ACCESS_DENIED_REASON);
    return std::string(data::SIGN_DIRECTORY_DOS_ERROR_REASON) +
           std::to_string(platform::dosErrorCode(r.error));
}

// The directory on screen stays as edited when the file cannot be written; the note says so
// until the next key.
void saveAndReport() {
    const SignDirectorySaveResult r = saveSignDirectory();
    if (r.ok()) return;
    console::clearStatusLine();
    console::printTextAt(data::COMM_STATUS_ROW, 0,
                         std::string(data::SIGN_DIRECTORY_NOT_SAVED_TEXT) + saveFailureReason(r));
    console::hideCursor();
    console::beepAndFlush();
    commMenus.noteOnStatusRow = true;
}

void editEntry() {
    const int sign = commMenus.selectedSign;
    SignNumberEntry& e = signDirectory.entry(sign);
    // An unassigned entry is edited from 16 blanks; ESC leaves the entry as it was.
    SignNumberEntry shown = e;
    // Only the copy is blanked. The directory entry itself is not touched here, so it still counts
    // as unassigned if the edit is given up.
    if (!entryAssigned(e)) shown.fill(' ');
    drawCells(sign, Colour::kEditing, std::string_view(shown.data(), shown.size()));
    // The field editor works on the console's input buffer, so the text on screen has to be placed
    // there before editField starts.
    for (std::size_t i = 0; i < kSignNumberLength; ++i)
        console::console.inputBuffer[i] = static_cast<std::uint8_t>(shown[i]);
    const bios::CursorPos start = entryStart(sign);
    console::setCursor(start.row, start.column);
    console::showCursor();
    const console::EditEnd end =
        console::editField(kSignNumberLength, console::CharClass::Phone, start, e.data());
    console::hideCursor();
    // The file is written only when the edit ended with Enter and dataChanged is set; Enter on an
    // unchanged number costs no disk access.
    if (end == console::EditEnd::Enter && isSet(dataChanged)) saveAndReport();
    // Runs after either ending, to replace the editing colours and whatever was typed with what
    // the directory now holds.
    highlight();
}

void deleteEntry() {
    const int sign = commMenus.selectedSign;
    if (!entryAssigned(signDirectory.entry(sign))) {
        console::beepAndFlush();
        return;
    }
    console::setCursor(data::COMM_STATUS_ROW, data::SIGN_DELETE_COLUMN);
    const bool yes = console::confirm(data::SIGN_DELETE_QUESTION);
    // The question is wiped before the answer is looked at, so it disappears on a refusal too.
    blankPromptRows();
    console::hideCursor();
    if (!yes) return;
    // The entry is blanked and redrawn before the save, so a failed write leaves it deleted on
    // screen and in memory, with the note telling of the file.
    signDirectory.entry(sign).fill(' ');
    highlight();
    saveAndReport();
}

void connectSelected() {
    const int sign = commMenus.selectedSign;
    // Only telephone-number characters are ever dialled.
    if (dialableNumber(signDirectory.entry(sign)).empty()) {
        console::clearStatusLine();
        console::printTextAt(data::COMM_STATUS_ROW, 0, data::NO_PHONE_NUMBER_TEXT);
        console::hideCursor();
        console::beepAndFlush();
        commMenus.noteOnStatusRow = true;
        return;
    }
    connectAndServe(sign);
    // The call comes back on page 0 however it ended, and the selected entry is drawn again there.
    highlight();
}

}  // namespace

void modemCommunicationsScreen() {
    commMenus.selectedSign = kFirstSign;
    commMenus.noteOnStatusRow = false;
    paintModemScreen();
    for (;;) {
        const std::uint16_t key = console::readKey();
        // The key that clears a note is not swallowed: it goes on to the dispatch below and still
        // moves, edits or calls.
        if (commMenus.noteOnStatusRow) {
            console::clearStatusLine();
            console::hideCursor();
            commMenus.noteOnStatusRow = false;
        }
        if (isMoveKey(key))
            move(key);
        else if (key == Key::F2)
            editEntry();
        else if (key == Key::F4)
            deleteEntry();
        else if (key == Key::F9)
            connectSelected();
        else if (console::charOf(key) == console::Char::Esc)
            return;
        else
            console::beepAndFlush();
    }
}

}  // namespace gm::comm
