#pragma once
// Entry points the start-up sequence and the main menu call whose screens and services are still
// to come: each returns at once (the security check admits).

namespace gm::frame {

void checkSecurityCode();
void messageDirectory();
void sequenceDirectory();
void userGraphicDirectory();
void communicationsScreen();

}  // namespace gm::frame
