#pragma once
// Choosing the port of a directly cabled sign.

namespace gm::comm {

// Direct links: sign 1 behind the primary port, sign 2 behind the secondary one. False (nothing
// changed) for sign 2 when there is no secondary port (/1), and for any other number.
bool selectSignPort(int sign);

}  // namespace gm::comm
