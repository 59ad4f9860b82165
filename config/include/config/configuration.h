#pragma once
// The configuration file and the SYSTEM CONFIGURATION screen.

namespace gm::config {

// Start-up: reads .\MQ900.CFG over the record's defaults (a modem link kind becomes the dial
// method). When the file cannot be opened: the missing-file message, a key, the screen, then
// "Load continuing - "; start-up goes on with the record as the screen left it.
void loadConfiguration();

// The SYSTEM CONFIGURATION screen (main menu F8; start-up without a file): paints itself, runs its
// key loop, returns on ESC or after a save. A save sets dataChanged; so does an accepted field
// edit, and ESC inside a field clears it.
void configurationScreen();

// F5 on the screen: writes .\MQ900.CFG, sets up the communication device again and sets
// dataChanged. When the file cannot be written the message line says so, the previous file stays
// as it was, nothing else happens, and false is returned.
bool saveConfiguration();

// Writes the record's values into the screen's fields (on entry and after every edit pass); an
// unknown link kind becomes 'P' here. Leaves the cursor parked off the screen and hidden.
void displayConfigurationFields();

// Clears the simulated sign's frame buffer (28 rows of 80 bytes); the screen calls it on entry.
// The sign simulator lies above this library: the link is made where the station is put together
// (assembly/src/station_links.cpp).
void clearSignFrameBuffer();

}  // namespace gm::config
