#pragma once
// --transcript=FILE: every byte the program writes through DOS console output, raw.

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/machine.h"

namespace gm::app {

class Transcript {
  public:
    // Opens `file` (when given) and has `machine` write into it. False, with the reason printed,
    // when the file cannot be written. The transcript must outlive the machine's run.
    bool start(const std::optional<std::filesystem::path>& file, platform::Machine& machine);

  private:
    std::ofstream out_;
};

}  // namespace gm::app
