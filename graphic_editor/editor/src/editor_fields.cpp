// The keys that work on whole fields and columns, the block, the modes and the speed.

#include <algorithm>
#include <optional>

#include "console/console.h"
#include "console/program_state.h"
#include "editor_steps.h"
#include "graphic_fields/field_list.h"
#include "graphic_fields/field_operations.h"
#include "graphics/graphic_limits.h"
#include "platform/keyboard.h"
#include "platform/pc.h"

namespace gm::graphics::editor {

namespace {

using simulator::SizeMode;

namespace FieldKeys {
// The character byte of these codes is zero, so fieldKey never tries them as control characters.
inline constexpr std::uint16_t CtrlF5 = 0x6200, CtrlF6 = 0x6300, CtrlF7 = 0x6400, CtrlF8 = 0x6500,
                               CtrlF9 = 0x6600, AltF5 = 0x6C00, AltF9 = 0x7000;
}
namespace CtrlChar {
inline constexpr std::uint8_t H = 0x08, J = 0x0A, K = 0x0B, L = 0x0C, R = 0x12;
}

// Marks the graphic as having something to save; without the flag saveFromEditor leaves without
// writing. The true it returns also makes the key loop rebuild the screen.
bool changed() {
    dataChanged = kFlagSet;
    return true;
}

// Worked out anew on each call, since the number of fields allowed depends on a length that
// changes during editing.
int maximum() {
    return maximumFields(graphicEditor.length, graphicEditor.height);
}

bool shift(FieldShift direction) {
    // Lengthening comes first so that the shift works with the new length. A refusal is ignored:
    // the shift then runs in the length there is.
    if (direction == FieldShift::Right && graphicEditor.field == 1)
        lengthenTo(graphicEditor.length + 1);
    shiftField(graphicEditor.currentField(), direction, graphicEditor.length, graphicEditor.height);
    return changed();
}

bool insertColumnAtCursor() {
    if (graphicEditor.column > graphicEditor.displayedLength) return false;
    // The cursor column counts from 1, the field's columns from 0. The insertion runs over the
    // displayed length, not just the graphic's own.
    insertColumn(graphicEditor.currentField(), graphicEditor.column - 1,
                 graphicEditor.displayedLength);
    if (graphicEditor.field == 1) lengthenTo(graphicEditor.length + 1);
    return changed();
}

bool deleteColumnAtCursor() {
    deleteColumn(graphicEditor.currentField(), graphicEditor.column - 1,
                 graphicEditor.displayedLength);
    // Only field 1 sets the length of the graphic; deleting in a later field leaves it alone. The
    // length never falls below 1.
    if (graphicEditor.field == 1 && graphicEditor.length > 1) --graphicEditor.length;
    // Keeps the cursor inside the shortened graphic: with length 20 and the cursor at 20, both
    // become 19.
    if (graphicEditor.field == 1)
        graphicEditor.column = std::min(graphicEditor.column, graphicEditor.length);
    return changed();
}

bool nextField() {
    // Stepping to a field that exists changes no data, so nothing is marked for saving.
    if (graphicEditor.field < graphicEditor.fields) {
        ++graphicEditor.field;
        return true;
    }
    if (graphicEditor.fields >= maximum()) return false;
    // The old count is the index of the new field: with three fields, index 3 is field 4. Clearing
    // it removes whatever the place held before.
    graphicEditor.work.fields[static_cast<std::size_t>(graphicEditor.fields)] = {};
    graphicEditor.field = ++graphicEditor.fields;
    return changed();
}

bool deleteField() {
    // A graphic keeps at least one field.
    if (graphicEditor.fields <= 1) return false;
    removeField(graphicEditor.work, graphicEditor.field, graphicEditor.fields);
    --graphicEditor.fields;
    // The field before becomes current: deleting field 3 goes to 2, while deleting field 1 stays
    // at 1.
    graphicEditor.field = std::max(1, graphicEditor.field - 1);
    return changed();
}

// With a null filling the new field stays dark. The current field number does not move, so a
// filling goes into the field of that number.
bool insertField(const WorkField* filling) {
    if (graphicEditor.fields >= maximum()) return false;
    insertDarkField(graphicEditor.work, graphicEditor.field, graphicEditor.fields);
    ++graphicEditor.fields;
    if (filling) graphicEditor.currentField() = *filling;
    return changed();
}

// F7 and F9: the field into the next one, which becomes current.
bool copyToNext(const WorkField& copy) {
    // From the last field the copy needs a new field, which the maximum may refuse; from an
    // earlier one it overwrites the field that follows.
    if (graphicEditor.field == graphicEditor.fields) {
        if (graphicEditor.fields >= maximum()) return false;
        ++graphicEditor.fields;
    }
    // The step must come before the assignment, because currentField() follows the field number.
    ++graphicEditor.field;
    graphicEditor.currentField() = copy;
    return changed();
}

// The same key again returns to NORMAL, while the other key switches straight over. Graphics 7
// rows high refuse both. The mode only affects later typing, so nothing is marked for saving.
bool toggleSize(SizeMode mode) {
    if (graphicEditor.height == 7) return false;
    graphicEditor.sizeMode = graphicEditor.sizeMode == mode ? SizeMode::NORMAL : mode;
    return true;
}

// The speed is stored in the graphic's header, so setting it counts as a change to save.
bool setSpeed(int speed) {
    graphicEditor.speed = speed;
    return changed();
}

bool reverse() {
    if (graphicEditor.fields < 2) return false;
    reverseFields(graphicEditor.work, graphicEditor.fields);
    twoShortBells();
    return changed();
}

// An empty result means the key does not belong here; false means it does but was refused. The two
// other key functions below answer the same way.
std::optional<bool> controlCharacter(std::uint8_t ch) {
    switch (ch) {
        case CtrlChar::H: return setSpeed(1);
        case CtrlChar::J: return setSpeed(2);
        case CtrlChar::K: return setSpeed(3);
        case CtrlChar::L: return setSpeed(4);
        case CtrlChar::R: return reverse();
        default: return std::nullopt;
    }
}

std::optional<bool> shiftedArrow(std::uint16_t key) {
    switch (key) {
        case console::Key::Left: return shift(FieldShift::Left);
        case console::Key::Right: return shift(FieldShift::Right);
        case console::Key::Up: return shift(FieldShift::Up);
        case console::Key::Down: return shift(FieldShift::Down);
        default: return std::nullopt;
    }
}

std::optional<bool> functionKey(std::uint16_t key) {
    using namespace console::Key;
    switch (key) {
        case Ins: return insertColumnAtCursor();
        case Del: return deleteColumnAtCursor();
        case F2: return nextField();
        case F3:
            shadowField(graphicEditor.currentField(), graphicEditor.length, graphicEditor.height);
            return changed();
        case F4: return deleteField();
        case F6: return insertField(nullptr);
        case F7: return copyToNext(WorkField(graphicEditor.currentField()));
        case F8: graphicEditor.currentField() = {}; return changed();
        case F9:
            return copyToNext(invertedField(graphicEditor.currentField(), graphicEditor.length,
                                            graphicEditor.height));
        case FieldKeys::CtrlF5:
            // Only the block changes here, not the graphic, so dataChanged stays as it was.
            graphicEditor.block = graphicEditor.currentField();
            twoShortBells();
            return true;
        case FieldKeys::AltF5:
            // The old field ends up in the block, so pressing the key again swaps it back.
            std::swap(graphicEditor.block, graphicEditor.currentField());
            twoShortBells();
            return changed();
        case FieldKeys::CtrlF6: return insertField(&graphicEditor.block);
        case FieldKeys::CtrlF8:
            graphicEditor.currentField() = graphicEditor.block;
            return changed();
        case FieldKeys::CtrlF7:
            // Any set other than UNIQ switches to UNIQ.
            graphicEditor.insertSet =
                graphicEditor.insertSet == InsertSet::UNIQ ? InsertSet::CHAR : InsertSet::UNIQ;
            return true;
        case FieldKeys::CtrlF9: return toggleSize(SizeMode::WIDE);
        case FieldKeys::AltF9: return toggleSize(SizeMode::SLIM);
        default: return std::nullopt;
    }
}

}  // namespace

// 07h is the BEL character, so each write sounds instead of printing.
void twoShortBells() {
    dos::directOutput(0x07);
    dos::directOutput(0x07);
}

// Tries the shifted arrows, then the function keys, then the control characters, and turns the
// first answer into a result for the key loop.
FieldKeyResult fieldKey(std::uint16_t key, std::uint8_t shiftState) {
    std::optional<bool> done;
    const bool shifted =
        (shiftState & (platform::ShiftBits::kLeftShift | platform::ShiftBits::kRightShift)) != 0;
    const bool ctrl = (shiftState & platform::ShiftBits::kCtrl) != 0;
    if (shifted) done = shiftedArrow(key);
    // This tests whether there is an answer, not whether it is true: a refused key holds false and
    // must not be tried again further down.
    if (!done) done = functionKey(key);
    // Ctrl-H is the character of Backspace, so Ctrl must be held; Ctrl-J and the others have
    // characters of their own.
    const std::uint8_t ch = console::charOf(key);
    if (!done && ch != 0 && (ctrl || ch != CtrlChar::H)) done = controlCharacter(ch);
    if (!done) return FieldKeyResult::NotMine;
    return *done ? FieldKeyResult::Done : FieldKeyResult::Refused;
}

}  // namespace gm::graphics::editor
