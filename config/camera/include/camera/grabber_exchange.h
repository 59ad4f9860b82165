#pragma once
// The station's side of the frame-grabber card's port exchange (status and reset at 318h,
// control and data at 319h).

#include <cstdint>

#include "camera/camera_image.h"

namespace gm::camera {

inline constexpr std::uint8_t CONTROL_EXPOSE = 0xDB;
inline constexpr std::uint8_t CONTROL_DELIVER = 0x1B;
inline constexpr std::uint8_t CONTROL_IDLE = 0x9B;

// Resets the card (C0h, then 28h to 318h): true when it then reads 40h, present and idle.
bool resetCard();

// Polls 318h for bit 6 at most 1,000 times, then writes `control` to 319h. False when bit 6 never
// came (the byte is not written); with `beepWhenLate` that beeps.
bool sendControl(std::uint8_t control, bool beepWhenLate);

// Start step: 1Bh, then every data byte that comes is read and dropped (until 200 status polls
// pass without one), then 9Bh. Nothing beeps.
void discardWaitingImage();

// One capture: IRQ 0 and 1 masked; DBh; soak x 393 passes of the count-down loop; 1Bh; the 1,024
// image bytes, each after up to 200 polls for bit 7 (a byte that does not come beeps once and
// stops the reading, the rest keeping its previous bytes); 9Bh; IRQ 0 and 1 unmasked. Returns the
// number of bytes read.
int captureImage(CameraImage& image, std::uint16_t soak);

}  // namespace gm::camera
