/*
 * Converts between file stems and the editor's space-padded names: a stem is cut to 8 characters,
 * and trailing spaces are dropped on the way back.
 */
#include <algorithm>

#include "graphic_library/editor_ports.h"

namespace gm::graphics::library {

GraphicName stemName(std::string_view stem) {
    GraphicName n;
    n.fill(' ');
    std::copy_n(stem.begin(), std::min<std::size_t>(stem.size(), 8), n.begin());
    return n;
}

std::string_view nameStem(const GraphicName& name) {
    std::string_view s(reinterpret_cast<const char*>(name.data()), 8);
    // Spaces inside the name survive; an all-space name gives an empty stem.
    const std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : s.substr(0, end + 1);
}

}  // namespace gm::graphics::library
