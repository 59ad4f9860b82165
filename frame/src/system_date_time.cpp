// The system date/time screen: the station's date and time shown live, F1 and F2 to set them.

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "frame/date_time_entry.h"
#include "frame/system_screens.h"
#include "platform/pc.h"
#include "screens/system_screens.h"

namespace gm::frame {

namespace {

namespace Key = console::Key;

constexpr std::uint8_t kLiveRow = 10, kErrorRow = 14;
constexpr std::uint8_t kDateEntryMax = 9, kTimeEntryMax = 6;  // 8 and 5 characters

std::string twoDigits(int value) {
    char buf[4];
    std::snprintf(buf, sizeof buf, "%02d", value % 100);
    return buf;
}

void clearRow(std::uint8_t row) {
    console::printTextAt(row, 0, console::BLANK_LINE);
}

// Step 2: weekday and date; returns the date shown.
dos::DosDate showDate() {
    dos::DosDate d = dos::getDate();
    console::printTextAt(kLiveRow, 15,
                         data::WEEKDAY_NAMES[static_cast<std::size_t>(d.weekday % 7)]);
    console::printTextAt(kLiveRow, 35,
                         twoDigits(d.month) + "/" + twoDigits(d.day) + "/" + twoDigits(d.year));
    return d;
}

// Step 3: the live line until a key waits. The key-available poll idles when nothing changed, so
// the screen sleeps between the seconds it shows.
void showUntilKey() {
    dos::DosDate shownDate = showDate();
    std::optional<dos::DosTime> shownTime;
    for (;;) {
        dos::DosDate d = dos::getDate();
        if (d.month != shownDate.month || d.day != shownDate.day) {
            shownDate = showDate();
            shownTime.reset();
        }
        dos::DosTime t = dos::getTime();
        if (!shownTime || t.hour != shownTime->hour || t.minute != shownTime->minute ||
            t.second != shownTime->second) {
            console::printTextAt(
                kLiveRow, 55,
                twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second));
            shownTime = t;
        }
        if (bios::peekKey()) return;
    }
}

// Step 7's error: the one message, until Enter.
void refuseEntry() {
    for (;;) {
        console::beepAndFlush();
        console::printTextAt(kErrorRow, 16, data::DATE_TIME_ERROR_TEXT);
        if (dos::readCharNoEcho() == console::Char::Enter) return;  // Ctrl-C ends the program
    }
}

// Steps 5-7 for one prompt; `apply` parses the typed text and sets the clock, false on refusal.
template <typename Apply>
void enterValue(std::string_view prompt, std::uint8_t maxLength, Apply apply) {
    clearRow(kLiveRow);
    console::printTextAt(kLiveRow, 20, prompt);
    console::readLine(maxLength, console::CharClass::DateTime);
    if (console::console.inputCount > 1) {
        std::string_view typed(reinterpret_cast<const char*>(console::console.inputBuffer.data()),
                               console::console.inputCount - 1u);
        if (!apply(typed)) refuseEntry();
    }
    clearRow(kLiveRow);
    clearRow(kErrorRow);
}

bool setEnteredDate(std::string_view typed) {
    std::optional<EnteredDate> d = parseEnteredDate(typed);
    return d && dos::setDate(d->year, d->month, d->day);
}

bool setEnteredTime(std::string_view typed) {
    std::optional<EnteredTime> t = parseEnteredTime(typed);
    return t && dos::setTime(t->hour, t->minute, 0, 0);
}

}  // namespace

void systemDateTime() {
    console::paintScreen(data::DATE_TIME_SCREEN);
    for (;;) {
        showUntilKey();
        std::uint16_t key = console::readKey();  // Ctrl-C quits there
        if (console::charOf(key) == console::Char::Esc) return;
        if (key == Key::F1) {
            enterValue(data::DATE_PROMPT, kDateEntryMax, setEnteredDate);
        } else if (key == Key::F2) {
            enterValue(data::TIME_PROMPT, kTimeEntryMax, setEnteredTime);
        } else {
            console::beepAndFlush();
        }
    }
}

}  // namespace gm::frame
