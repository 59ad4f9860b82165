#pragma once
// The configuration file and screen.

namespace gm::config {

// Reads .\MQ900.CFG over the record, or shows the missing-file message and the screen.
void loadConfiguration();
// The SYSTEM CONFIGURATION screen (main menu F8; start-up without a file). Returns on ESC or after
// a save; a save sets dataChanged.
void configurationScreen();
// Writes the record to .\MQ900.CFG, sets up the communication device again, sets dataChanged.
void saveConfiguration();

}  // namespace gm::config
