#pragma once
// The bytes of a file open for reading only, taken from the host a block at a time. The store
// reads records of 33 and 123 bytes; one host read then serves a whole record file.
//
// What is held is the file as it was read: whoever changes the file through another handle calls
// forget(). Positions are the reader's own (the descriptor's offset is not used), so a seek is
// arithmetic and keeps what is held.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace gm::platform {

class ReadAhead {
  public:
    // Blocks of `blockBytes` (at least 1).
    explicit ReadAhead(std::size_t blockBytes);

    // Copies the bytes of `fd` from `at` into `into`, as many as the file has; returns how many,
    // or -errno when the host's read failed.
    long read(int fd, off_t at, std::span<std::uint8_t> into);
    // Drops what is held: the next read goes to the host.
    void forget();

  private:
    std::size_t blockBytes_;
    std::vector<std::uint8_t> block_;  // allocated at the first read
    off_t from_ = 0;                   // file offset of block_[0]
    std::size_t held_ = 0;             // bytes of block_ read from the file
    bool reachesEnd_ = false;  // the host read that filled block_ stopped at the end of the file
};

}  // namespace gm::platform
