/*
 * Defines the mode variable the simulator shares, starting in CREATE.
 */
#include "simulator/editor_mode.h"

namespace gm {

EditorMode editorMode = EditorMode::CREATE;

}  // namespace gm
