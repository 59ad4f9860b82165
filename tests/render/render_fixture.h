/*
 * Starts a test on an 80-column, one-line sign in mode 'N' and lets it compare what the renderer
 * left in simSign.lines with columns read straight from the glyph and picture tables. The state
 * under test lives in globals, so a test that loops over cases can call SetUp again to start over.
 * A picture test fills the digit slots, and for a user graphic the store too, before it calls
 * drawPicture. Line numbers count from 1 in the helpers, while the buffers are indexed from 0.
 */
#pragma once
// The simulator fixture with the renderer, the graphic table and the RAMDISK at their start, and
// helpers that read the line buffers and put user graphics into the store.

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "data/glyph_table.h"
#include "data/picture_library.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_rendering.h"
#include "simulator/sign_screen.h"
#include "simulator_fixture.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"

namespace gm::simulator::test {

using Columns = std::vector<std::uint8_t>;

class RenderTest : public SimulatorTest {
  protected:
    void SetUp() override {
        SimulatorTest::SetUp();
        startSign(80, 1, 'N');
    }

    static void startSign(int length, int lines, char mode) {
        configure(length, lines, mode);
        drawSignFrame(preview);
        resetSimSign(preview);
    }

    static Columns glyph(std::uint8_t code) {
        auto c = data::glyphColumns(code);
        return Columns(c.begin(), c.end());
    }
    static Columns frameColumns(int picture, int frame) {
        auto c = data::pictureView(picture).frame(frame);
        return Columns(c.begin(), c.end());
    }
    // Columns [from, from + count) of line `line` (1-3).
    static Columns lineColumns(int line, int from, int count) {
        const LineBuffer& b = simSign.lines[static_cast<std::size_t>(line - 1)];
        return Columns(b.begin() + from, b.begin() + from + count);
    }
    static int litColumns(int line) {
        int n = 0;
        for (std::uint8_t c : simSign.lines[static_cast<std::size_t>(line - 1)]) n += c != 0;
        return n;
    }
    static void setDigits(int number) {
        // The slots hold characters, so 102 becomes '1', '0', '2'. Only the last three decimal
        // digits are kept.
        renderer.pictureDigits = {static_cast<std::uint8_t>('0' + number / 100 % 10),
                                  static_cast<std::uint8_t>('0' + number / 10 % 10),
                                  static_cast<std::uint8_t>('0' + number % 10)};
    }
    std::size_t bells() const { return machine->bellTimes().size(); }

    // User graphic `slot` (picture 101 + slot) with its data stream chained in the RAMDISK.
    static void storeUserGraphic(int slot, int height, int fields, int length, int speed,
                                 const Columns& stream) {
        store::GraphicEntry& e = store::graphicTable.entries[static_cast<std::size_t>(slot)];
        e = store::GraphicEntry{};
        e.header[0] = '*';
        e.header[21] = static_cast<std::uint8_t>(speed);
        e.header[28] = static_cast<std::uint8_t>(fields);
        e.header[30] = static_cast<std::uint8_t>(length);
        e.header[32] = static_cast<std::uint8_t>(height);
        // This span marks where the next block address goes: first into the directory entry, then
        // into the link field of the block just filled.
        std::span<std::uint8_t, 4> link(e.firstBlock);
        for (std::size_t at = 0; at < stream.size(); at += store::kBlockDataSize) {
            store::BlockAddress a = *store::ramDisk.findFreeBlock();
            // The block must be marked before the next round, or findFreeBlock could return it
            // again.
            store::ramDisk.markBlockUsed(a);
            store::encodeLink(a, link);
            auto block = *store::ramDisk.block(a);
            for (std::size_t i = 0; i < store::kBlockDataSize && at + i < stream.size(); ++i)
                block[1 + i] = stream[at + i];
            // Assigning a span points it at other bytes and copies nothing, so the address written
            // earlier stays as it is.
            link = std::span<std::uint8_t, 4>(block.data() + store::kBlockLinkOffset, 4);
        }
    }
};

}  // namespace gm::simulator::test
