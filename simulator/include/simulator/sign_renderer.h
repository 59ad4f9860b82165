#pragma once
// The sign renderer: the object every simulator operation is handed. It draws into its
// simulated sign (SimSign: line buffers, shadow lines, counters, cursor, FrameBuffer) with the
// character set it holds (glyph table and picture library), for the sign the configuration record
// it is given describes, on the machine its host stands for; it keeps what the rendering
// remembers between calls, the data of the user graphic drawn now, and the pace playback keeps:
// the mode the sign follows and its two tick countdowns.
//
// The station's preview is one (assembly/), each virtual sign has its own; nothing in it is
// shared (the character tables are read only), so any number can draw side by side.

#include <cstdint>
#include <span>

#include "config/config_record.h"
#include "data/glyph_table.h"
#include "data/picture_library.h"
#include "simulator/editor_mode.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_geometry.h"
#include "simulator/sign_host.h"
#include "simulator/sim_sign.h"

namespace gm::simulator {

// What playback paces itself by. The countdowns are in timer ticks; whoever runs the sign
// subtracts 1 from each that is not 0 a tick (the station's tick service for its preview), the
// sign only sets one and polls it for 0.
struct SignPacing {
    EditorMode mode = EditorMode::CREATE;
    std::uint8_t holdTimer = 0;  // how long the shown panel must still stay
    std::uint8_t stepTimer = 0;  // how long the shown animation frame or effect step must stay
};

// The sign's character generator and its built-in pictures: the glyph columns of a character
// code (its bank added) and picture 1-100. The sign's own tables unless another is given.
struct SignCharacterSet {
    std::span<const std::uint8_t> (*glyph)(std::uint8_t code) = data::glyphColumns;
    data::PictureView (*picture)(int number) = data::pictureView;
};

// Called by resetSimSign: the part of the reset that belongs to whoever drives the renderer (the
// interpreter's previous code and panel-closed flag).
class SignResetListener {
  public:
    virtual void signReset() = 0;

  protected:
    ~SignResetListener() = default;
};

class SignRenderer {
  public:
    // `config` (the installation's, or a virtual sign's copy) and `host` outlive the renderer.
    SignRenderer(SimSign& simSign, const config::ConfigRecord& record, SignHost& machine)
        : sign(simSign), config(record), host(machine) {}
    SignRenderer(const SignRenderer&) = delete;
    SignRenderer& operator=(const SignRenderer&) = delete;

    // The geometry of the configuration record as it stands now.
    SignGeometry geometry() const { return signGeometry(config); }

    SimSign& sign;
    const config::ConfigRecord& config;
    SignHost& host;
    SignCharacterSet characters;
    RendererState state;
    SignPacing pacing;
    // The data of the user graphic drawn now, read from its source.
    UserGraphicData userGraphicData{};
    SignResetListener* resetListener = nullptr;
};

// The LineBuffer of the current line.
LineBuffer& currentLineBuffer(SignRenderer& r);

// The initial state before a message is interpreted from its start: line 1 current, write
// position at its start, L columns remaining; size mode normal; every tallCount, saved tallCount
// and leaveCount 0; the renderer state (renderer_state.h) at its start; the reset listener's
// part; clearAllLines and renderAllLines from the LineBuffers; and, outside REVIEW and PREVIEW,
// showFrameNow.
void resetSimSign(SignRenderer& r);

// The renderer's part of resetSimSign: its state at its initial value except the beep flag.
void resetRendererState(SignRenderer& r);

// Forgets the panel's animated picture.
void dropAnimation(SignRenderer& r);

}  // namespace gm::simulator
