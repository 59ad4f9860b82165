#include "field_display.h"

#include "console/console.h"

namespace gm::config {

void showInField(const data::FieldPlace& field, std::string_view text) {
    std::uint8_t column = field.column;
    for (char c : text) {
        console::setCursor(field.row, column++);
        console::putCharKeepingColour(static_cast<std::uint8_t>(c));
    }
}

}  // namespace gm::config
