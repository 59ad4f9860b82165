#pragma once
// The edit pass of the configuration screen: the fields asked in turn, each answer judged, a
// refused one asked again. ESC in any field ends the pass, keeping what was already accepted.

namespace gm::config {

enum class EditStart {
    SalesOrder,  // Alt-C: every field
    Length,      // F2: the specifications and the link
};

// Runs the pass from `start`, then shows the fields again.
void runEditPass(EditStart start);

}  // namespace gm::config
