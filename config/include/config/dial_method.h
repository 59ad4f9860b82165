#pragma once
// The dial-method letter of the modem dial command ("ATV0X0E0D" letter number): 'T' tone or
// 'P' pulse. Set from the link kind when a configuration is loaded or chosen; the modem code
// reads it when it dials.

namespace gm::config {

extern char& dialMethod;  // 'T' until a modem configuration says otherwise

}  // namespace gm::config
