#pragma once
// A virtual sign playing its memory: what runs by its own rules (sign/schedule.h) at its own
// clock, the running sequence's messages in order, over and over, each played by the station's
// own interpreter and renderer in playback mode on the sign's geometry. So what the virtual sign
// shows is exactly what the station's review shows of the same message.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/config_record.h"
#include "message/interpreter.h"
#include "message/sign_player.h"
#include "sign/schedule.h"
#include "sign/sign_memory.h"
#include "sign_playback/memory_sign_host.h"
#include "simulator/sign_host.h"

namespace gm::sign_playback {

// What the sign shows at a moment.
struct SignShowing {
    sign::SignSeconds clock = 0;  // the sign's clock
    sign::Running running;
    std::string sequence;               // the file name of the sequence that runs or darkens it
    std::vector<std::string> playlist;  // the messages that play, in order
    std::string message;                // the one playing now; empty while none plays
    bool holdsNothing = false;          // the sign holds no message and no sequence

    // Lit: a sequence runs and names messages the sign holds.
    bool lit() const { return running.state == sign::SignState::On && !playlist.empty(); }
};

class VirtualSignPlayback {
  public:
    // `description` is the sign's length, lines and mode (the station's configuration, copied);
    // `folder` its memory; `signNumber` its own number (0 unknown: every sequence counts);
    // `machine` what it is shown on (outlives this); `programSeconds` the program's clock, the
    // station's naive local seconds the sign's clock is an offset from.
    VirtualSignPlayback(const config::ConfigRecord& description, std::filesystem::path folder,
                        int signNumber, simulator::SignHost& machine,
                        std::function<std::int64_t()> programSeconds);
    VirtualSignPlayback(const VirtualSignPlayback&) = delete;
    VirtualSignPlayback& operator=(const VirtualSignPlayback&) = delete;

    // Reads the memory again from its folder (another process may have changed it) and works out
    // what runs now.
    void reload();
    // What runs at the sign's clock now, from the memory as last read.
    const SignShowing& showing();
    // Plays the running sequence's messages once each, in order, each as one pass in REVIEW mode
    // (`before` is told each one first); stops early with the exit a key in the tail asks for.
    // Nothing plays while the sign is dark.
    std::optional<message::PlaybackExit> playRound(
        const std::function<void(const SignShowing&)>& before = {});

    message::SignPlayer& player() { return player_; }
    const sign::SignMemory& memory() const { return memory_; }
    sign::SignSeconds signClock() const { return memory_.clock().at(programSeconds_()); }

  private:
    config::ConfigRecord description_;
    std::filesystem::path folder_;
    int signNumber_;
    std::function<std::int64_t()> programSeconds_;
    sign::SignMemory memory_;
    sign::SignSchedule schedule_;
    MemorySignHost host_;
    message::SignPlayer player_;
    SignShowing showing_;
};

}  // namespace gm::sign_playback
