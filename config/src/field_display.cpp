#include "field_display.h"

#include "console/console.h"
#include "platform/pc.h"

namespace gm::config {

void showInField(const data::FieldPlace& field, std::string_view text) {
    std::uint8_t column = field.column;
    for (char c : text) {
        console::setCursor(field.row, column++);
        const auto attr = static_cast<std::uint8_t>(bios::readCharAttr() >> 8);
        bios::writeCharAttr(static_cast<std::uint8_t>(c), attr);
    }
}

}  // namespace gm::config
