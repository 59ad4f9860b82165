// Any byte string given to the record readers and the entry rules: no crash, and the answers keep
// to what a record may be.

#include <cstddef>
#include <cstdint>
#include <span>

#include "config/config_record.h"
#include "message/entry_rules.h"
#include "message/message_record.h"
#include "message/picture_reference.h"

namespace {
// Traps instead of using assert, so the checks also hold in builds with NDEBUG, and the fuzzer
// sees a failure as a crash.
void require(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gm::message;
    std::span<const std::uint8_t> bytes(data, size);

    std::size_t length = messageRecordLength(bytes);
    require(length <= size);
    // Length 0 means no end code. Otherwise the last counted byte is 80h, and the bytes before it
    // have no length of their own, which proves it is the first end code.
    if (length)
        require(bytes[length - 1] == 0x80 && messageRecordLength(bytes.first(length - 1)) == 0);

    if (checkRecord(bytes) == RecordFault::None)
        require(length >= kMinRecordLength && length <= kMaxRecordLength && isModeCode(bytes[0]));

    // A letter counts with its low four bits, so a digit slot can reach 15: 15 * 100 + 15 * 10 +
    // 15 = 1665.
    for (std::uint16_t n : pictureNumbers(bytes)) require(n <= 1665);  // 15 in every slot

    // The first two bytes choose the sign and the cursor and the rest serves as the buffer, so
    // shorter inputs skip this part.
    if (size >= 2) {
        gm::config::ConfigRecord sign;
        sign.signModel = static_cast<char>('3' + data[0] % 5);
        sign.lineCount = static_cast<std::uint8_t>(1 + data[0] % 4);
        std::size_t cursor = data[1] * 2u % (kMaxRecordLength + 2);
        auto buffer = bytes.subspan(2);
        // Tries all 256 byte values at the one cursor; only accepted ones have rules to meet.
        for (int b = 0; b < 256; ++b) {
            auto byte = static_cast<std::uint8_t>(b);
            if (!entryAccepted(buffer, cursor, byte, sign)) continue;
            require(byte != 0 && cursor <= kLastPosition);
            if (cursor == 0) require(isModeCode(byte));
            if (cursor == kLastPosition) require(byte == 0x80);
        }
    }
    return 0;
}
