#pragma once
// A text screen opened over a graphics screen: what it takes over is kept in one save area and
// given back exactly when it closes.

namespace gm::message {

// Saves the cursor (position and shape), the video mode and the 16 KB of video memory, then sets
// text mode 3 (80x25). Call once before the text screen is drawn; every open needs its close.
void openOverEditorScreen();
// Sets the saved video mode again, selects palette 0, copies the save area back to video memory
// and puts the cursor back where it was.
void giveEditorScreenBack();

}  // namespace gm::message
