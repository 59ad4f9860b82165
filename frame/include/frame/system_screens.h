#pragma once
// Two small screens of the main control menu.

namespace gm::frame {

// F6: software version, the messages, sequences and user graphics held, and the free RAMDISK
// memory. Enter or ESC returns; Ctrl-C ends the program; any other key beeps.
void systemAudit();

// F9: the station's date and time, live; F1 sets the date, F2 the time, ESC returns. Only the
// station clock changes (the host clock never does); the platform keeps its offset.
void systemDateTime();

}  // namespace gm::frame
