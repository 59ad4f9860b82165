#pragma once
// Where a screen dump differs from the golden one, for a failure that says which cells.

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace gm::test {

// The rows of two dumps that differ, "row N: got ... want ...", one a line.
inline std::string rowDifferences(const std::vector<std::string>& got,
                                  const std::vector<std::string>& want) {
    std::ostringstream out;
    for (std::size_t r = 0; r < std::max(got.size(), want.size()); ++r) {
        std::string g = r < got.size() ? got[r] : "", w = r < want.size() ? want[r] : "";
        if (g != w) out << "row " << r << ":\n  got  '" << g << "'\n  want '" << w << "'\n";
    }
    return out.str();
}

// The cells of two dumps that differ, "row,col: got X want Y", one a line. A cell is
// `cellWidth` characters of a row; wider than one, its last is the separator and not compared.
inline std::string cellDifferences(const std::vector<std::string>& got,
                                   const std::vector<std::string>& want, std::size_t cellWidth) {
    std::ostringstream out;
    const std::size_t shown = cellWidth - (cellWidth > 1);
    for (std::size_t r = 0; r < std::max(got.size(), want.size()); ++r) {
        std::string g = r < got.size() ? got[r] : "", w = r < want.size() ? want[r] : "";
        for (std::size_t c = 0; c * cellWidth < std::max(g.size(), w.size()); ++c) {
            std::string gc = c * cellWidth < g.size() ? g.substr(c * cellWidth, shown) : "";
            std::string wc = c * cellWidth < w.size() ? w.substr(c * cellWidth, shown) : "";
            if (gc != wc) out << r << "," << c << ": got '" << gc << "' want '" << wc << "'\n";
        }
    }
    return out.str();
}

}  // namespace gm::test
