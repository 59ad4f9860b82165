// The simulated sign on the virtual PC: the BIOS keyboard, the CGA status and video memory, the
// DOS console's bell and clock.

#include "platform/pc.h"
#include "platform/video.h"
#include "simulator/sign_host.h"

namespace gm::simulator {

namespace {

constexpr std::uint16_t CGA_STATUS_PORT = 0x3DA;
constexpr std::uint8_t VERTICAL_RETRACE = 0x08;
constexpr std::uint8_t BELL = 0x07;

}  // namespace

std::optional<std::uint16_t> MachineSignHost::peekKey() {
    return bios::peekKey();
}

std::uint16_t MachineSignHost::takeKey() {
    return bios::waitKey();
}

bool MachineSignHost::inVerticalRetrace() {
    return (pc::in(CGA_STATUS_PORT)&VERTICAL_RETRACE) != 0;
}

// CGA graphics memory keeps even and odd scan lines in separate banks, so writing the same rows to
// both shows each row two scan lines high. Interrupts stay off across both copies, so no maskable
// interrupt handler runs between the halves. The frame is noted only once both are written.
void MachineSignHost::showFrame(std::span<const std::uint8_t> rows, platform::ScreenArea area) {
    pc::disableInterrupts();
    bios::copyToVideo(0, rows);
    bios::copyToVideo(platform::kOddBankOffset, rows);
    pc::enableInterrupts();
    pc::noteFrameShown(area);
}

void MachineSignHost::disableInterrupts() {
    pc::disableInterrupts();
}

void MachineSignHost::enableInterrupts() {
    pc::enableInterrupts();
}

void MachineSignHost::bell() {
    dos::writeChar(BELL);
}

platform::DosTime MachineSignHost::timeOfDay() {
    return dos::getTime();
}

// This host has no user graphics: every request gets an empty result, and readUserGraphic leaves
// the caller's buffer as it was.
std::optional<graphics::GraphicHeader> MachineSignHost::userGraphicHeader(int) {
    return std::nullopt;
}

void MachineSignHost::readUserGraphic(int, std::span<std::uint8_t>) {}

}  // namespace gm::simulator
