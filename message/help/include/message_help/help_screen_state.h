#pragma once
// What the editors' F1 screens keep while one stands open: the screen they opened over (one save
// area: the two screens never stand open at once) and the table of contents' highlight and choice.

#include <cstdint>
#include <optional>

#include "message_help/picture_contents.h"
#include "platform/pc.h"

namespace gm::message {

struct SavedEditorScreen {
    std::uint8_t videoMode = 0;
    std::uint8_t videoModeControl = 0;
    bios::CursorPos cursor;
    bios::CursorShape cursorShape;
    bios::VideoMemoryCopy memory;
};

struct ContentsState {
    ContentsCell cell;
    std::optional<PictureField> choice;
};

struct HelpScreenState {
    SavedEditorScreen saved;
    ContentsState contents;
};

extern HelpScreenState& helpScreenState;

}  // namespace gm::message
