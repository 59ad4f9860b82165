#pragma once
// Writing a value into a field of the configuration screen.

#include <string_view>

#include "data/config_screen.h"

namespace gm::config {

// Writes `text` cell by cell from the field's first cell, each character keeping the colour the
// screen records laid down there. Every byte shows as its glyph: a record read from a file may
// hold control bytes, which must not move the cursor or ring the bell. Nothing is written past the
// field's width.
void showInField(const data::FieldPlace& field, std::string_view text);

}  // namespace gm::config
