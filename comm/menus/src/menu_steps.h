#pragma once
// Steps the communications screens share.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace gm::comm {

// Shows text page `page` and makes the console write there; what the page holds stays.
void showVideoPage(std::uint8_t page);
// Rows 19 to 21 of the shown page blanked, keeping their colours.
void blankPromptRows();
// The sign number as the screens show it: one or two digits.
std::string signNumberText(int sign);
// The sign-number question at its place: the typed number (0 for nothing that is a number), or
// nullopt for nothing typed or ESC.
std::optional<int> askSignNumber();

void modemCommunicationsScreen();
void serialCommunicationsScreen();

// The call of a chosen sign (on a direct link its port already selected): connectSign, page 1
// coloured, wakeSign, the link time. NotReached: the failure shown (its connectSign code in
// `failureCode`), back on the screen; Failed: the wake-up failed and the link failure path ran.
enum class CallOutcome { Connected, NotReached, Failed };
struct CallResult {
    CallOutcome outcome = CallOutcome::NotReached;
    std::uint8_t failureCode = 0;
};
CallResult callSign(int sign);

// F9 on either screen, once the sign is chosen (and on a direct link its port selected):
// calls the sign, and when the link comes up runs the connected menu until the link ends.
// Back on page 0 either way.
void connectAndServe(int sign);

}  // namespace gm::comm
