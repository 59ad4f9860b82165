#pragma once
// Watches the frames a program completes on the graphics screen: the station says so each time it
// has copied a whole picture to video memory at a retrace (the simulated sign's frame). A recorder
// reads the area's pixels from the video RAM at that moment; a real PC has no such call, it only
// tells the host what the display showed and when.

#include "platform/clock.h"

namespace gm::platform {

class Video;

// A rectangle of the mode-4 screen in pixels (x 0-319, y 0-199).
struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenArea&) const = default;
};

class FrameObserver {
  public:
    virtual ~FrameObserver() = default;
    // A frame of `area` is complete in `video` at program time `at`.
    virtual void frameShown(const Video& video, ScreenArea area, Nanos at) = 0;
};

}  // namespace gm::platform
