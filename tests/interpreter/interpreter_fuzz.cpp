// Message bytes from outside (files) through the interpreter, with a user graphic header from
// outside too. Byte 0 picks the sign, bytes 1-33 are the header of user graphic 1 (picture 101)
// and the next 40 bytes its data; the rest is stepped as a message and its animation played.
// Nothing may reach outside the sign's buffers, and the cursor stays on the sign. "%" and two hex
// digits stand for that byte, so that seeds can be given on a command line.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "message/interpreter.h"
#include "platform/machine.h"
#include "simulator/editor_mode.h"
#include "simulator/renderer_state.h"
#include "simulator/sign_rendering.h"
#include "simulator/sign_screen.h"
#include "store/directory_entry.h"
#include "store/ramdisk.h"

namespace {

using namespace gm;

constexpr std::size_t SIGN_BYTE = 1;
constexpr std::size_t HEADER_BYTES = store::kGraphicHeaderSize;
constexpr std::size_t DATA_BYTES = 40;

platform::Machine& fuzzMachine() {
    static std::unique_ptr<platform::Machine> machine = [] {
        platform::MachineSetup s;
        s.clock = std::make_unique<platform::VirtualClock>();
        s.startDirectory = std::filesystem::temp_directory_path();
        return std::make_unique<platform::Machine>(std::move(s));
    }();
    return *machine;
}

void storeGraphic(const std::uint8_t* header, const std::uint8_t* data, std::size_t dataSize) {
    store::GraphicEntry& e = store::graphicTable.entries[0];
    e = store::GraphicEntry{};
    std::copy(header, header + HEADER_BYTES, e.header.begin());
    store::BlockAddress a = *store::ramDisk.findFreeBlock();
    store::ramDisk.markBlockUsed(a);
    store::encodeLink(a, std::span<std::uint8_t, 4>(e.firstBlock));
    auto block = *store::ramDisk.block(a);
    std::copy(data, data + dataSize, block.begin() + 1);
}

std::vector<std::uint8_t> unescaped(const std::uint8_t* data, std::size_t size) {
    std::vector<std::uint8_t> out;
    auto hex = [](std::uint8_t c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '%' && i + 2 < size && hex(data[i + 1]) >= 0 && hex(data[i + 2]) >= 0) {
            out.push_back(static_cast<std::uint8_t>(hex(data[i + 1]) * 16 + hex(data[i + 2])));
            i += 2;
        } else {
            out.push_back(data[i]);
        }
    }
    return out;
}

bool cursorOnSign() {
    const auto& c = stationState.preview.sign.cursor;
    return c.line >= 1 && c.line <= simulator::SIGN_LINES && c.column >= 0 &&
           c.column <= simulator::LINE_COLUMNS && c.remaining >= 0 &&
           c.remaining <= simulator::LINE_COLUMNS;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* raw, std::size_t rawSize) {
    const std::vector<std::uint8_t> bytes = unescaped(raw, rawSize);
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    if (size < SIGN_BYTE + HEADER_BYTES + DATA_BYTES) return 0;
    fuzzMachine();
    stationState.reset();
    std::uint8_t sign = data[0];
    config::configuration.signLength = static_cast<std::uint16_t>(4 * (1 + (sign & 0x1F)));
    config::configuration.lineCount = static_cast<std::uint8_t>(1 + (sign >> 5) % 3);
    config::configuration.displayMode = sign & 0x80 ? 'M' : 'N';
    storeGraphic(data + SIGN_BYTE, data + SIGN_BYTE + HEADER_BYTES, DATA_BYTES);

    editorMode = EditorMode::EDIT;
    stationState.preview.renderer.state.beep = false;
    simulator::drawSignFrame(stationState.preview.renderer);
    simulator::resetSimSign(stationState.preview.renderer);
    for (std::size_t i = SIGN_BYTE + HEADER_BYTES + DATA_BYTES; i < size; ++i) {
        message::interpretByte(stationState.preview.interpreter, data[i]);
        if (!cursorOnSign()) __builtin_trap();
    }
    simulator::stepAnimation(stationState.preview.renderer);
    simulator::playAnimation(stationState.preview.renderer);
    if (!cursorOnSign()) __builtin_trap();
    return 0;
}
