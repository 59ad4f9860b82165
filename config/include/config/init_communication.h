#pragma once
// Setting up the communication device for the configured link kind: the UART at the primary port
// (and the secondary one on a direct link), and a modem's reset and initialisation. Called at
// start-up after the configuration is loaded and after every configuration save. Connected to the
// link code (comm::initCommunication in comm/link.h) in assembly/src/station_links.cpp.

namespace gm {

void initCommunication();

}  // namespace gm
