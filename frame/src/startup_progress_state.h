#pragma once

namespace gm::frame {

// The next printStartupProgress starts the line again with its heading (a new run).
void restartStartupProgress();

}  // namespace gm::frame
