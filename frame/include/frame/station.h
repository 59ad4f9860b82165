#pragma once
// The station program: what DOS would start. Runs on the current virtual machine until it
// terminates through dos::terminate (never returns normally).

#include <string_view>

namespace gm::frame {

// `commandTail` is the DOS command tail, the switches after the program name ("/D /1").
[[noreturn]] void runStation(std::string_view commandTail);

}  // namespace gm::frame
