/*
 * Hides typed input for as long as the object lives; saved_ is filled only when the change was
 * accepted, so the destructor leaves untouched settings alone.
 */
#include "host/echo_off.h"

#include <termios.h>
#include <unistd.h>

namespace gm::platform {

struct EchoOff::Saved {
    termios settings{};
};

EchoOff::EchoOff() {
    termios current{};
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &current) != 0) return;
    termios quiet = current;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0)
        saved_ = std::make_unique<Saved>(Saved{current});
}

EchoOff::~EchoOff() {
    if (saved_) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->settings);
}

}  // namespace gm::platform
