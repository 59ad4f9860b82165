/*
 * Answers playback from a sign's memory and clock: the time of day comes from the clock passed in,
 * and user pictures come from the stored graphics. Pictures are asked for by slot, and graphic()
 * turns a slot into a graphic number for both the header and the data, so the two agree on which
 * slots are filled.
 */
#include "sign_playback/memory_sign_host.h"

#include <algorithm>

#include "sign/calendar.h"

namespace gm::sign_playback {

namespace {

constexpr int FIRST_USER_PICTURE = 101;
// The GL header: the speed as a digit, the fields and columns low byte first, the height.
constexpr std::size_t SPEED_AT = 27, FIELDS_AT = 28, COLUMNS_AT = 30, HEIGHT_AT = 32;
constexpr std::uint8_t DEFINED_MARK = '*';

}  // namespace

MemorySignHost::MemorySignHost(simulator::SignHost& machine, const sign::SignMemory& memory,
                               std::function<sign::SignSeconds()> clock)
    : machine_(machine), memory_(memory), clock_(std::move(clock)) {}

platform::DosTime MemorySignHost::timeOfDay() {
    // Second 45296 of the day gives 12:34:56.
    const std::int64_t second = sign::secondOfDay(clock_());
    return {static_cast<int>(second / 3600), static_cast<int>(second / 60 % 60),
            static_cast<int>(second % 60), 0};
}

const sign::StoredGraphic* MemorySignHost::graphic(int slot) const {
    // Slot 0 is graphic 101 and slot 99 is graphic 200, the highest number readLoadFrame()
    // accepts.
    auto found = memory_.graphics().find(FIRST_USER_PICTURE + slot);
    return found == memory_.graphics().end() ? nullptr : &found->second;
}

std::optional<graphics::GraphicHeader> MemorySignHost::userGraphicHeader(int slot) {
    const sign::StoredGraphic* g = graphic(slot);
    if (g == nullptr) return std::nullopt;
    const auto& h = g->header;
    graphics::GraphicHeader header;
    header.slotMark = DEFINED_MARK;
    // The load frame check lets only the digits 1 to 4 through, so the subtraction cannot wrap.
    header.speed = static_cast<std::uint8_t>(h[SPEED_AT] - '0');
    header.fields = static_cast<std::uint16_t>(h[FIELDS_AT] | h[FIELDS_AT + 1] << 8);
    header.length = static_cast<std::uint16_t>(h[COLUMNS_AT] | h[COLUMNS_AT + 1] << 8);
    header.height = h[HEIGHT_AT];
    return header;
}

void MemorySignHost::readUserGraphic(int slot, std::span<std::uint8_t> into) {
    // Zeros go in first, so an empty slot or data shorter than the buffer leaves no old bytes
    // behind; longer data is cut.
    std::fill(into.begin(), into.end(), std::uint8_t{0});
    if (const sign::StoredGraphic* g = graphic(slot))
        std::copy_n(g->data.begin(), std::min(into.size(), g->data.size()), into.begin());
}

}  // namespace gm::sign_playback
