#pragma once
// Terminal echo off on standard input for as long as it lives: a code typed at a prompt is not
// shown. Nothing changes when standard input is not a terminal.

#include <memory>

namespace gm::platform {

class EchoOff {
  public:
    EchoOff();
    ~EchoOff();
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

  private:
    struct Saved;
    std::unique_ptr<Saved> saved_;  // the terminal's settings to give back; empty when none
};

}  // namespace gm::platform
