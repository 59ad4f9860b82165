#pragma once
// The editor's operations on one field. Columns are counted from 0; `length` is the graphic's
// length and `width` the displayed sign length, both 1-128. Dots outside the height mask of
// `height` (7, 16 or 24) always end dark.

#include "graphic_fields/field_columns.h"

namespace gm::graphics {

enum class FieldShift { Left, Right, Up, Down };

// Moves columns 0..length-1 one column or one row; what moves out is lost, dark dots enter.
void shiftField(WorkField& field, FieldShift shift, int length, int height);

// A dark column enters at `column`; columns column..width-2 move one right and the last
// displayed column is lost.
void insertColumn(WorkField& field, int column, int width);
// Column `column` goes; columns behind it up to width-1 move one left and a dark column enters
// at width-1.
void deleteColumn(WorkField& field, int column, int width);

// The field as F9 copies it: columns 0..length-1 inverted within the height, the rest dark.
WorkField invertedField(const WorkField& field, int length, int height);

// F3: for 16 and 24 high, the drawing on a half-tone ground with a dark halo spread down and to
// the right; for 7 high, the dark margins beside the drawing filled with a hatch. Within
// columns 0..length-1.
void shadowField(WorkField& field, int length, int height);

}  // namespace gm::graphics
