#pragma once
// The MESSAGE HELP screen: a one-page summary of the message editor's special keys.

namespace gm::message {

// Shows the help page over the editor's screen until Esc (every other key beeps; Ctrl-C quits),
// then gives the editor's screen back unchanged.
void showMessageHelp();

}  // namespace gm::message
