/*
 * Holds the two MODE values, equally long so either overwrites the other.
 */
#include "data/camera_screen.h"

namespace gm::data {

const std::string_view MODE_NORMAL = "normal";
const std::string_view MODE_INVERT = "invert";

}  // namespace gm::data
