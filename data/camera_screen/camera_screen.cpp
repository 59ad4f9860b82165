#include "data/camera_screen.h"

namespace gm::data {

const PanelLabel PANEL_LABELS[4] = {
    {{10, 0}, "SOAK"},
    {{13, 0}, "LEVEL"},
    {{16, 0}, "MODE"},
    {{19, 0}, "OFFSET"},
};

const std::string_view MODE_NORMAL = "normal";
const std::string_view MODE_INVERT = "invert";

}  // namespace gm::data
