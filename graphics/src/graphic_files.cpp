/*
 * Builds a slot's picture file name; a slot out of range gives an empty name.
 */
#include "graphics/graphic_files.h"

namespace gm::graphics {

std::string graphicFileName(int slot) {
    if (slot < 0 || slot >= GRAPHIC_SLOTS) return {};
    return "USER" + std::to_string(FIRST_GRAPHIC_NUMBER + slot) + ".PIX";
}

}  // namespace gm::graphics
