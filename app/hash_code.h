#pragma once
// --hash-code: reads a master code and prints the hash string for the master_code_hash setting.

namespace gm::app {

// Reads one line from standard input, without echo when it is a terminal. The code must be 9
// characters from blank upwards. Prints the hash string on standard output; returns the exit
// status (0, or 2 for a code of the wrong form).
int printCodeHash();

}  // namespace gm::app
