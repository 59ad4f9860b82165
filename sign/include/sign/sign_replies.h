#pragma once
// The texts a virtual sign answers with (without the BEL and CR that end every text reply).

#include <cstdint>
#include <string>

#include "sign/sign_memory.h"

namespace gm::sign {

// AI: "OPERATING" at 0-8, "W" at 9 while the sign shows messages, "S" at 15 unless it runs an
// immediate sequence (the rules of schedule.h at `signClock`, for sign `signNumber`, 0 when it
// does not know its number), a location at 19-27 and the program revision at 39-42.
std::string statusReply(const SignMemory&, SignSeconds signClock, int signNumber);
// CI: the sign's clock as mm/dd/yy hh:mm, then the temperature offset.
std::string clockReply(const SignMemory&, std::int64_t stationSeconds);
// TI: what the sign holds, ending in "." within 75 characters.
std::string secondStatusReply(const SignMemory&, const std::string& signName);
// UI: "UC" and the 8-digit user count at 2-9.
std::string userCountReply(const SignMemory&);
// MI, SI: one readable line per item, each ending in CR, then a line beginning "<".
std::string messageTableReply(const SignMemory&);
std::string sequenceTableReply(const SignMemory&);
// GI: "nnn DDdd HHMM" per graphic (packed date high and low byte, hour, minute, upper-case hex),
// then a line beginning "<".
std::string graphicTableReply(const SignMemory&);

// Naive seconds for a clock command's fields (two-digit year: 80-99 are 19xx, the rest 20xx).
std::int64_t clockSeconds(int month, int day, int year, int hour, int minute);

}  // namespace gm::sign
