// Storing, inserting and deleting bytes of the editor's buffer, and the preview that follows them.

#include <algorithm>
#include <optional>

#include "console/console.h"
#include "console/program_state.h"
#include "data/message_codes.h"
#include "message/editor_preview.h"
#include "message/editor_state.h"
#include "simulator/sign_lines.h"

namespace gm::message::editor {

namespace {

// The cell at which a redraw or a move stops: the first 80h or empty cell from `from`. A file
// from outside may fill all 480 cells without an 80h; its last cell is then the end, as F5 takes
// it, so that such a file can never stop the program.
std::size_t flagCell(std::size_t from) {
    for (std::size_t i = from; i < kMaxRecordLength; ++i)
        if (state.buffer[i] == data::END_OF_MESSAGE || state.buffer[i] == 0x00) return i;
    return kLastPosition;
}

void stepAndRefresh(std::uint8_t byte) {
    editorPreview.stepByte(*editorPreview.sign, byte);
    refreshSign();
}

// Returns false when the key is refused (the text is full): insert mode goes off.
bool insertByte(std::uint8_t byte) {
    if (state.length >= kLastPosition) {
        state.insert = false;
        showInsertLabel();
        return false;
    }
    std::copy_backward(state.buffer.begin() + static_cast<std::ptrdiff_t>(state.cursor),
                       state.buffer.end() - 1, state.buffer.end());
    state.buffer[state.cursor] = byte;
    const std::size_t stop = flagCell(state.cursor);
    ++state.length;
    ++state.cursor;
    dataChanged = kFlagSet;
    for (std::size_t i = state.cursor - 1; i <= stop; ++i) drawCell(i);
    stepAndRefresh(byte);
    return true;
}

}  // namespace

std::optional<std::size_t> endCodePlace() {
    auto at = std::find(state.buffer.begin(), state.buffer.end(), data::END_OF_MESSAGE);
    if (at == state.buffer.end()) return std::nullopt;
    return static_cast<std::size_t>(at - state.buffer.begin());
}

void replayToCursor() {
    if (state.cursor == 0) {
        simulator::clearAllLines(editorPreview.renderer());
        refreshSign();
        return;
    }
    editorPreview.replay(*editorPreview.sign,
                         std::span<const std::uint8_t>(state.buffer.data(), state.cursor));
    refreshSign();
}

std::optional<EditEnd> storeByte(std::uint8_t byte) {
    if (state.insert && byte != data::END_OF_MESSAGE) {
        if (!insertByte(byte)) console::beepAndFlush();
        return std::nullopt;
    }
    const std::size_t place = state.cursor;
    state.buffer[place] = byte;
    state.cursor = place + 1;
    dataChanged = kFlagSet;
    state.length = std::max(state.length, state.cursor);
    drawCell(place);
    if (byte == data::END_OF_MESSAGE) return finishMessage(place);
    stepAndRefresh(byte);
    drawCell(state.cursor);
    return std::nullopt;
}

void deleteByte() {
    const std::size_t stop = std::max(flagCell(state.cursor + 1), state.cursor);
    std::copy(state.buffer.begin() + static_cast<std::ptrdiff_t>(state.cursor) + 1,
              state.buffer.begin() + static_cast<std::ptrdiff_t>(stop) + 1,
              state.buffer.begin() + static_cast<std::ptrdiff_t>(state.cursor));
    state.buffer[stop] = 0x00;
    for (std::size_t i = state.cursor; i < stop; ++i) drawCell(i);
    drawEmptyCell(stop);
    --state.length;
    dataChanged = kFlagSet;
}

}  // namespace gm::message::editor
