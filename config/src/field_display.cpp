#include "field_display.h"

#include "console/console.h"

namespace gm::config {

void showInField(const data::FieldPlace& field, std::string_view text) {
    std::uint8_t column = field.column;
    // A value loaded from a file can be wider than its field: it is shown within it.
    for (char c : text.substr(0, field.width)) {
        console::setCursor(field.row, column++);
        console::putCharKeepingColour(static_cast<std::uint8_t>(c));
    }
}

}  // namespace gm::config
