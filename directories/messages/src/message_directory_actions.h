#pragma once
// The steps of the message directory's page loop and the keys that lead to them.

#include <cstdint>

namespace gm::directories::detail {

// Where the page loop goes on after a key.
enum class Step {
    ShowPage,   // step 1: paint the page, then highlight
    Highlight,  // step 2: highlight the selected cell (after a cursor move)
    ReadKey,    // step 3: read the next key
    Leave,      // ESC: back to the main menu
};

void paintMessageDirectory();
// Enter and F2: the selected message in the editor's review mode.
Step editSelected();
// F1: a name, then review of an existing message or create mode for a new one.
Step createByName();
// F3: rename the selected message's file and entry.
Step renameSelected();
// F4: delete the selected message after the question.
Step deleteSelected();

}  // namespace gm::directories::detail
