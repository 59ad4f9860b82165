#pragma once
// One trace line as text:
//   "   12.345678 2F8 TX AI<CR>  [41 49 0D]"
// program time in seconds, the port, the direction, the decoding, and the bytes in hex.

#include <string>
#include <string_view>

#include "trace/trace_decoder.h"

namespace gm::trace {

std::string formatTraceLine(const TraceLine& line);
// Bytes as readable text: printable ASCII as it is, "<CR>", "<LF>", "<BEL>" and the like for the
// controls, "<xx>" (hex) for the rest.
std::string readableBytes(std::string_view bytes);

}  // namespace gm::trace
