#pragma once
// A simulated sign with its renderer and the interpreter that drives it: all a sign needs to show
// messages, built where the station is put together. The station's preview is one; each virtual
// sign has its own. They share nothing, so any number can run side by side.

#include "config/config_record.h"
#include "message/interpreter.h"
#include "simulator/sign_host.h"
#include "simulator/sign_renderer.h"
#include "simulator/sim_sign.h"

namespace gm::message {

class SignPlayer {
  public:
    // `config` describes the sign (the installation's record, or a copy of it) and, with `host`,
    // outlives the player.
    SignPlayer(const config::ConfigRecord& config, simulator::SignHost& host)
        : renderer(sign, config, host), interpreter(renderer) {}
    SignPlayer(const SignPlayer&) = delete;
    SignPlayer& operator=(const SignPlayer&) = delete;

    simulator::SimSign sign;
    simulator::SignRenderer renderer;
    Interpreter interpreter;
};

}  // namespace gm::message
