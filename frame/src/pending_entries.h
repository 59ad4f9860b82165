#pragma once
// Entry points the start-up sequence and the main menu call whose screens and services are still
// to come: each returns at once.

namespace gm::frame {

void messageDirectory();
void sequenceDirectory();
void userGraphicDirectory();
void communicationsScreen();

}  // namespace gm::frame
