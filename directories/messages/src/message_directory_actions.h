#pragma once
// The steps of the message directory's page loop and the keys that lead to them.

#include <cstdint>

#include "directories/directory_page.h"

namespace gm::directories::detail {

using Step = DirectoryStep;

void paintMessageDirectory();
// Enter and F2: the selected message in the editor's review mode.
Step editSelected();
// F1: a name, then review of an existing message or create mode for a new one.
Step createByName();
// F3: rename the selected message's file and entry.
Step renameSelected();

}  // namespace gm::directories::detail
