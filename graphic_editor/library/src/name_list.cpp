/*
 * Gathers file names from disk into a list of stems, lays them out in a grid and moves a selection
 * through it. findStems fills the list, nameRow and nameColumn turn an index into a screen place,
 * and drawNameList paints the grid with those same two, so names and highlight stay aligned.
 * movedSelection only computes an index; storing it and redrawing are left to the caller.
 */
#include "graphic_library/name_list.h"

#include <algorithm>

#include "console/console.h"
#include "data/library_screens.h"
#include "platform/pc.h"

namespace gm::graphics::library {

namespace P = data::LibraryPlace;

// A search that matches nothing is not a fault: it gives None with `stems` empty. Names beyond
// kMostNames are dropped silently.
ListFault findStems(std::string_view pattern, std::vector<std::string>& stems) {
    stems.clear();
    dos::DosResult<dos::FoundFile> found = dos::findFirst(pattern);
    if (!found) {
        const dos::DosError e = found.error();
        return e == dos::DosError::NoMoreFiles || e == dos::DosError::FileNotFound
                   ? ListFault::None
                   : ListFault::Path;
    }
    while (found && static_cast<int>(stems.size()) < P::kMostNames) {
        const std::string& name = found->name;
        // Without a dot, find gives npos and substr keeps the whole name.
        stems.push_back(name.substr(0, name.find('.')));
        found = dos::findNext();
    }
    return ListFault::None;
}

std::uint8_t nameRow(int index) {
    return static_cast<std::uint8_t>(P::kListRow + index / P::kPerRow);
}
std::uint8_t nameColumn(int index) {
    return static_cast<std::uint8_t>(P::kListColumn + (index % P::kPerRow) * P::kFieldWidth);
}

std::optional<int> movedSelection(int selected, int count, std::uint16_t key) {
    int to = selected;
    switch (key) {
        case console::Key::Left: to = selected - 1; break;
        case console::Key::Right: to = selected + 1; break;
        case console::Key::Up: to = selected - P::kPerRow; break;
        case console::Key::Down: to = selected + P::kPerRow; break;
        case console::Key::Home: to = 0; break;
        case console::Key::End: to = count - 1; break;
        default: return std::nullopt;
    }
    // Nothing wraps or clamps: Down towards a gap in a short last row gives nullopt, the same
    // answer as a foreign key.
    if (count == 0 || to < 0 || to >= count) return std::nullopt;
    return to;
}

void drawNameList(const NameList& list) {
    for (std::uint8_t r = P::kListRow; r <= P::kListLastRow; ++r) {
        console::setCursor(r, 0);
        bios::writeCharAttr(' ', data::LibraryColour::kList, 80);
    }
    for (int i = 0; i < static_cast<int>(list.stems.size()); ++i) {
        console::setCursor(nameRow(i), nameColumn(i));
        console::printText(list.stems[static_cast<std::size_t>(i)]);
    }
    if (!list.stems.empty())
        console::recolourSpan({nameRow(list.selected), nameColumn(list.selected)}, 8,
                              data::LibraryColour::kSelected);
}

}  // namespace gm::graphics::library
