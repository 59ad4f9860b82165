#pragma once
// The graphic editor's steps, shared by its source files.

#include <cstdint>
#include <string_view>

#include "graphic_editor/editor_state.h"
#include "graphics/graphic_status.h"

namespace gm::graphics::editor {

// --- Screen (editor_screen.cpp) ---------------------------------------------------------------
// Cell by cell in the graphics screen's 40-column grid, wrapping to the next row.
void writeAt(std::uint8_t row, std::uint8_t column, std::string_view text, std::uint8_t colour);
// The configuration shows `lines` lines of the displayed length; the sign screen set up afresh.
void prepareSign(int lines);
// Frame, length bar, the current field with the cursor dot, the status texts and the key
// summary: after every key that changed something.
void rebuildScreen();

// --- Cursor and length (editor_cursor.cpp) ----------------------------------------------------
// The longest the graphic may become: the displayed length, less while its fields would not fit.
int lengthLimit();
// In field 1: the graphic grows to `columns` columns where the limits allow (a change to save).
// False when it could not grow at all.
bool lengthenTo(int columns);
enum class FieldKeyResult { NotMine, Done, Refused };
// The cursor keys (arrows, Tab, Shift-Tab, Home, End, PgUp, PgDn).
FieldKeyResult cursorKey(std::uint16_t key);

// --- Field operations (editor_fields.cpp) -----------------------------------------------------
// Shift-arrows, Ins, Del, F2-F4, F6-F9, the block keys, Ctrl-F7, Ctrl-F9, Alt-F9, Ctrl-R and the
// speeds.
FieldKeyResult fieldKey(std::uint16_t key, std::uint8_t shiftState);
void twoShortBells();

// --- Typing (editor_typing.cpp) ---------------------------------------------------------------
// Types code 20h-7Fh or 10h-19h from the insert set; false (nothing changed) when refused.
bool typeCharacter(std::uint8_t code);
// Places built-in picture 1-100 like a character, then back to the set before.
bool typePicture(int number);

// --- Mouse (editor_mouse.cpp) -----------------------------------------------------------------
// Limits the pointer to the sign; called as the editing screen opens.
void limitMouse();
// What the mouse did since the last look: true when the screen needs rebuilding.
bool followMouse();

// --- Help (editor_help.cpp) -------------------------------------------------------------------
// F1: the help screen until Esc, then the graphics screen exactly as it was.
void showHelp();

// --- Save (editor_save.cpp) -------------------------------------------------------------------
enum class SaveEnd { BackToEditing, Left };
SaveEnd saveFromEditor(GraphicFileStatus& status);

// --- Keys (editor_keys.cpp) -------------------------------------------------------------------
// The editing screen's key loop, until Esc or a save; the status of a save.
GraphicFileStatus runEditingScreen();

// --- Leaving (editor_entry.cpp) ---------------------------------------------------------------
void restoreConfiguredSign();

}  // namespace gm::graphics::editor
