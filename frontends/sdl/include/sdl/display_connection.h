#pragma once
// The descriptor of the display connection behind a window, for waiting on it with other
// descriptors. Apart from the front-end: the X11 headers SDL brings with it define names such as
// None that clash with ours.

struct SDL_Window;

namespace gm::sdl {

// The X11 connection's descriptor; -1 where the window is not on X11 (Wayland, the offscreen
// driver), whose events SDL keeps to itself.
int displayConnection(SDL_Window* window);

}  // namespace gm::sdl
