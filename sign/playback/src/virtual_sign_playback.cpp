/*
 * Plays what a sign's memory says should run now. showing() asks the schedule at the sign's clock
 * and builds the playlist, and playRound() plays that list once through the interpreter. The
 * folder is read only on construction and in reload(), so a change on disk shows after the next
 * reload().
 */
#include "sign_playback/virtual_sign_playback.h"

#include "simulator/editor_mode.h"

namespace gm::sign_playback {

// The members build on each other: memory_ needs folder_, schedule_ needs memory_, and player_
// needs host_. Their order in the class must keep to that.
VirtualSignPlayback::VirtualSignPlayback(const config::ConfigRecord& description,
                                         std::filesystem::path folder, int signNumber,
                                         simulator::SignHost& machine,
                                         std::function<std::int64_t()> programSeconds)
    : description_(description),
      folder_(std::move(folder)),
      signNumber_(signNumber),
      programSeconds_(std::move(programSeconds)),
      memory_(folder_),
      schedule_(memory_.schedule(signNumber_)),
      host_(machine, memory_, [this] { return signClock(); }),
      player_(description_, host_) {
    player_.interpreter.mode() = EditorMode::REVIEW;
}

void VirtualSignPlayback::reload() {
    memory_ = sign::SignMemory(folder_);
    // The schedule is worked out from the memory, so the two are always replaced together.
    // Sequence pointers in an earlier showing led into the old schedule.
    schedule_ = memory_.schedule(signNumber_);
}

const SignShowing& VirtualSignPlayback::showing() {
    SignShowing s;
    s.clock = signClock();
    s.running = sign::runningAt(schedule_, s.clock);
    s.holdsNothing = memory_.messages().empty() && memory_.sequences().empty();
    if (s.running.sequence != nullptr) {
        s.sequence = s.running.sequence->name;
        if (s.running.state == sign::SignState::On)
            s.playlist = sign::playlist(*s.running.sequence, [this](const std::string& name) {
                             return memory_.holdsMessage(name);
                         }).play;
    }
    // The message playing stays named while the same sequence runs.
    if (s.sequence == showing_.sequence) s.message = showing_.message;
    showing_ = std::move(s);
    return showing_;
}

std::optional<message::PlaybackExit> VirtualSignPlayback::playRound(
    const std::function<void(const SignShowing&)>& before) {
    // The round is a copy, because a call of showing() while it plays replaces showing_ and its
    // playlist.
    const std::vector<std::string> round =
        showing().lit() ? showing_.playlist : std::vector<std::string>{};
    for (const std::string& name : round) {
        // Looked up again for each message, as a reload() during the round may have taken it away.
        auto held = memory_.messages().find(name);
        if (held == memory_.messages().end()) continue;
        showing_.message = name;
        if (before) before(showing_);
        if (auto exit = message::playPass(player_.interpreter, held->second.record)) return exit;
    }
    return std::nullopt;
}

}  // namespace gm::sign_playback
