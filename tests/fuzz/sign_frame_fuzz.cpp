// The virtual sign's frame reader and the reader of what a frame carries. The input goes in raw
// (any bytes after an STX), and wrapped in sound blocks behind each type header so the payload
// reader sees it too. Properties: sound blocks are all taken, and whatever is read back keeps
// the limits of its record.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sign/frame_reader.h"
#include "sign/load_frame.h"

using namespace gm::sign;

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

// Cuts the payload into blocks of 133 bytes: 0x01, the number, its complement, 128 bytes of data
// filled up with zeros, and the sum of all those before it, low byte first. 0x04 ends the frame.
// The loop runs on while at equals the size, so 127 bytes make one block, 128 make two, the second
// all zeros, and an empty payload still makes one.
std::vector<std::uint8_t> framed(const std::vector<std::uint8_t>& payload) {
    std::vector<std::uint8_t> out;
    std::size_t at = 0;
    int number = 1;
    do {
        std::vector<std::uint8_t> b = {0x01, static_cast<std::uint8_t>(number),
                                       static_cast<std::uint8_t>(0xFF - number)};
        for (std::size_t i = 0; i < 128; ++i)
            b.push_back(at + i < payload.size() ? payload[at + i] : 0);
        unsigned sum = 0;
        for (auto c : b) sum += c;
        b.push_back(static_cast<std::uint8_t>(sum));
        b.push_back(static_cast<std::uint8_t>(sum >> 8));
        out.insert(out.end(), b.begin(), b.end());
        at += 128;
        ++number;
    } while (at <= payload.size());
    out.push_back(0x04);
    return out;
}

void checkContent(const FrameContent& c) {
    // Without an object there must be a reason, written as a sentence with its full stop.
    if (!c.object) {
        check(!c.problem.empty() && c.problem.back() == '.');
        return;
    }
    if (auto* m = std::get_if<StoredMessage>(&*c.object)) {
        check(validMessageName(m->name));
        check(m->record.size() >= 3 && m->record.size() <= 480 && m->record.back() == 0x80);
    } else if (auto* s = std::get_if<StoredSequence>(&*c.object)) {
        check(validSequenceName(s->name));
        check(!s->record.empty() && s->record.back() == 0 && s->record.size() <= 321);
    } else {
        auto& g = std::get<StoredGraphic>(*c.object);
        check(g.number >= 101 && g.number <= 200 && g.data.size() <= 3000);
        int height = g.header[32];
        // The size follows from the header: two little-endian words multiplied, times the bytes
        // that the height takes. Words of 2 and 10 with a height of 15 give 2 * 10 * 2 = 40 bytes.
        check(g.data.size() ==
              static_cast<std::size_t>((g.header[28] | g.header[29] << 8) *
                                       (g.header[30] | g.header[31] << 8) * ((height + 1) / 8)));
    }
}

// Feeds a frame's bytes; returns the payload when the frame ended.
bool run(const std::vector<std::uint8_t>& bytes, bool expectSound) {
    FrameReader reader;
    reader.begin();
    for (std::uint8_t b : bytes) {
        switch (reader.feed(b)) {
            case FrameReader::Event::Block:
                // Only a good block is accepted; a bad one is passed over and reading goes on,
                // which a sound frame must never cause.
                if (reader.verdict() == FrameReader::Verdict::Good)
                    reader.accept();
                else
                    check(!expectSound);
                break;
            case FrameReader::Event::FrameEnd:
                // Each block taken adds 128 bytes until MAX_BLOCKS; the count may go beyond that,
                // but the payload grows no more.
                check(reader.payload().size() ==
                      128u * static_cast<std::size_t>(std::min(
                                 reader.blocksTaken(), static_cast<int>(gm::wire::MAX_BLOCKS))));
                checkContent(readLoadFrame(reader.payload()));
                return true;
            case FrameReader::Event::NotFrame: check(!expectSound); return false;
            case FrameReader::Event::None: break;
        }
    }
    // The bytes ran out before the frame ended. The false returned here also fails the caller's
    // check when the frame was a sound one.
    check(!expectSound || reader.midBlock() == false);
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> input(data, data + size);
    // Raw bytes may end in any way, so the result is not checked; the checks inside run still
    // hold.
    run(input, false);
    // At 12,000 bytes framed makes 94 blocks, so the block number still fits its byte.
    if (size > 12'000) return 0;
    check(run(framed(input), true));
    for (const char* type : {"ML\x01", "SL\x01", "GL\x04"}) {
        std::vector<std::uint8_t> payload(type, type + 3);
        payload.insert(payload.end(), input.begin(), input.end());
        // Read once as it stands, with no zeros added after it, then below through the frame
        // reader, which hands it on filled up to whole blocks.
        checkContent(readLoadFrame(payload));
        if (payload.size() < 11'000) check(run(framed(payload), true));
    }
    return 0;
}
