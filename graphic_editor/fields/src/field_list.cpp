/*
 * Moves whole fields inside the work area's array, where field k sits at index k - 1.
 */
#include "graphic_fields/field_list.h"

#include <algorithm>
#include <utility>

namespace gm::graphics {

void removeField(WorkArea& work, int field, int count) {
    if (field < 1 || field > count || count > MAX_GRAPHIC_FIELDS) return;
    for (int k = field; k < count; ++k) work.fields[k - 1] = work.fields[k];
    work.fields[count - 1] = {};
}

void insertDarkField(WorkArea& work, int field, int count) {
    if (field < 1 || field > count + 1 || count >= MAX_GRAPHIC_FIELDS) return;
    // Runs downwards so that a field is copied before it is overwritten: with count 3 and field 2,
    // index 3 takes index 2, then 2 takes 1.
    for (int k = count; k >= field; --k) work.fields[k] = work.fields[k - 1];
    work.fields[field - 1] = {};
}

void reverseFields(WorkArea& work, int count) {
    count = std::clamp(count, 0, MAX_GRAPHIC_FIELDS);
    // With an odd count the middle field stays where it is.
    for (int k = 1; k <= count / 2; ++k) std::swap(work.fields[k - 1], work.fields[count - k]);
}

}  // namespace gm::graphics
