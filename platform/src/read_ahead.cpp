// Reading a file ahead of its reader.

#include "read_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace gm::platform {

ReadAhead::ReadAhead(std::size_t blockBytes) : blockBytes_(std::max<std::size_t>(blockBytes, 1)) {}

long ReadAhead::read(int fd, off_t at, std::span<std::uint8_t> into) {
    std::size_t got = 0;
    while (got < into.size()) {
        const off_t pos = at + static_cast<off_t>(got);
        const off_t end = from_ + static_cast<off_t>(held_);
        if (pos >= from_ && pos < end) {
            std::size_t n = std::min(into.size() - got, static_cast<std::size_t>(end - pos));
            std::memcpy(into.data() + got, block_.data() + (pos - from_), n);
            got += n;
            continue;
        }
        if (reachesEnd_ && pos >= end) break;  // at or past the end the file had when read
        block_.resize(blockBytes_);
        ssize_t n = ::pread(fd, block_.data(), block_.size(), pos);
        if (n < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            forget();
            return -error;
        }
        from_ = pos;
        held_ = static_cast<std::size_t>(n);
        // A regular file reads short only at its end.
        reachesEnd_ = held_ < block_.size();
        if (n == 0) break;
    }
    return static_cast<long>(got);
}

void ReadAhead::forget() {
    held_ = 0;
    reachesEnd_ = false;
}

}  // namespace gm::platform
