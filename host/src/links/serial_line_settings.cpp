// Kept apart: the kernel's termios2 header cannot share a file with <termios.h>.
#include "serial_line_settings.h"

#include <asm/ioctls.h>
#include <asm/termbits.h>

#include <cerrno>
#include <cstdint>

// Declared by hand, as no header included here provides it.
extern "C" int ioctl(int fd, unsigned long request, ...);

namespace gm::platform::links {

namespace {

struct Rate {
    unsigned baud;
    unsigned code;
};

constexpr Rate kRates[] = {
    {50, B50},       {75, B75},         {110, B110},       {134, B134},       {150, B150},
    {200, B200},     {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
    {2400, B2400},   {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600}, {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};

// Only an exact match gets a B-constant: 9600 gives B9600, while 31250 gives BOTHER and relies on
// the speed fields.
unsigned rateCode(unsigned baud) {
    for (const Rate& r : kRates)
        if (r.baud == baud) return r.code;
    return BOTHER;
}

}  // namespace

int applySerialLine(int fd, const LineSettings& s) {
    termios2 t{};
    // Starts from the device's present settings, so flags not named below keep their values.
    if (ioctl(fd, TCGETS2, &t) != 0) return errno;
    t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // The size, parity and rate fields must be emptied first, because the new values are ORed in.
    // Zero input-rate bits make the input follow the output rate.
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS |
                                        CBAUD | (CBAUD << IBSHIFT));
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // Clamped so that the table index stays within 0 to 3: 7 data bits pick kSizes[2], and 9 are
    // treated as 8.
    int bits = s.dataBits < 5 ? 5 : s.dataBits > 8 ? 8 : s.dataBits;
    t.c_cflag |= kSizes[bits - 5] | CREAD | CLOCAL | HUPCL;
    if (s.stopBits == 2) t.c_cflag |= CSTOPB;
    switch (s.parity) {
        case 'O': t.c_cflag |= PARENB | PARODD; break;
        case 'E': t.c_cflag |= PARENB; break;
        // CMSPAR turns parity into a fixed bit: with PARODD it is mark, without it space.
        case 'M': t.c_cflag |= PARENB | PARODD | CMSPAR; break;
        case 'S': t.c_cflag |= PARENB | CMSPAR; break;
        default: break;
    }
    unsigned code = rateCode(s.baud);
    t.c_cflag |= code;
    // With BOTHER in the flags the kernel takes the rate from these numbers.
    t.c_ispeed = t.c_ospeed = s.baud;
    // With O_NONBLOCK an empty line then reads EAGAIN, so a read of 0 means the device hung up.
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    if (ioctl(fd, TCSETS2, &t) != 0) return errno;
    return 0;
}

unsigned serialLineRate(int fd) {
    termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return 0;
    // Read back from the kernel, so it need not equal the rate last asked for.
    return t.c_ospeed;
}

}  // namespace gm::platform::links
