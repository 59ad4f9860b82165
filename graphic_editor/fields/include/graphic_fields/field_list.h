#pragma once
// Operations on the list of fields of the work area. Fields are counted from 1 as the editor
// shows them; `count` is the number of fields in use. The callers check the limits (at least one
// field, at most the maximum); these only move fields.

#include "graphics/work_area.h"

namespace gm::graphics {

// Fields field+1..count move down by one; the field that was last becomes dark.
void removeField(WorkArea& work, int field, int count);
// Fields field..count move up by one (count < 50) and `field` becomes dark.
void insertDarkField(WorkArea& work, int field, int count);
// Field k and field count + 1 - k exchanged for every k.
void reverseFields(WorkArea& work, int count);

}  // namespace gm::graphics
