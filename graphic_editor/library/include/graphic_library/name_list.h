#pragma once
// The list of file stems both selection screens show: up to 112 names, 8 a row in fields of 10
// columns from row 2, column 1, one of them selected.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gm::graphics::library {

struct NameList {
    std::vector<std::string> stems;
    int selected = 0;
};

// The stems of the files matching `pattern` ("B:\*.GRF"), at most 112, in the order the
// directory search gives them. A DOS error when the pattern's folder does not exist (an empty
// list is no error).
enum class ListFault { None, Path };
ListFault findStems(std::string_view pattern, std::vector<std::string>& stems);

// The place of list entry `index`: row 2 + index / 8, column 1 + (index mod 8) x 10.
std::uint8_t nameRow(int index);
std::uint8_t nameColumn(int index);

// Where a cursor key moves the selection of a list of `count` names: Left/Right one name, Up/Down
// one row, Home the first, End the last. nullopt for a key that does not move it, or a move past
// either end (which the screens answer with the bell).
std::optional<int> movedSelection(int selected, int count, std::uint16_t key);

// Draws the list in rows 2-15 (cleared first), the selected name highlighted.
void drawNameList(const NameList& list);

}  // namespace gm::graphics::library
