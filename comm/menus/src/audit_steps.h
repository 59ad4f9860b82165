#pragma once
// The audit's exchanges with a connected sign that go beyond reading its tables: its clock read
// to the second, and a CL sent on the minute's turn.

#include <string>

namespace gm::comm {

struct ClockReading {
    enum class Outcome { Read, LinkFailed, Unreadable, Stopped } outcome = Outcome::LinkFailed;
    double errorSeconds = 0;  // Read: the sign's clock minus the station's
    std::string shown;        // the clock as the sign last gave it (its first 14 characters)
};

// CI gives only the minute, so it is asked about once a second (each exchange prepared as usual)
// until the minute turns, and the turn placed between the last two answers: to about a second,
// in at most a minute and a bit. Stopped: the minute did not turn in 65 s.
ClockReading readClockToTheSecond();

// Waits for the station clock's next minute and sends CL with it, so that the sign's clock starts
// its minute with the station's. False when the sign did not take it (NAK, interruption).
bool setClockOnTheMinute();

}  // namespace gm::comm
