/*
 * Drives the card by polling its two ports. Each control byte waits for the ready bit and each
 * data byte for the waiting bit, with a limit on the polls so that a silent card cannot hang the
 * program. A capture runs expose, timed loop, deliver, read, idle; discarding uses the same ending
 * without an exposure.
 */
#include "camera/grabber_exchange.h"

#include "console/console.h"
#include "platform/pc.h"

namespace gm::camera {

namespace {

constexpr std::uint16_t STATUS_PORT = 0x318, DATA_PORT = 0x319;
constexpr std::uint16_t INTERRUPT_MASK_PORT = 0x21;
constexpr std::uint8_t TIMER_AND_KEYBOARD = 0x03;
constexpr std::uint8_t READY = 0x40, BYTE_WAITING = 0x80, PRESENT_AND_IDLE = 0x40;
constexpr int CONTROL_POLLS = 1000;
constexpr int DATA_POLLS = 200;
constexpr std::uint64_t PASSES_PER_SOAK = 393;

bool waitForStatus(std::uint8_t bit, int polls) {
    for (int i = 0; i < polls; ++i)
        if (pc::in(STATUS_PORT)&bit) return true;
    return false;
}

}  // namespace

bool resetCard() {
    pc::out(STATUS_PORT, 0xC0);
    pc::out(STATUS_PORT, 0x28);
    // The whole byte is compared, not just the bit: an empty port reading FFh has bit 6 set too.
    return pc::in(STATUS_PORT) == PRESENT_AND_IDLE;
}

bool sendControl(std::uint8_t control, bool beepWhenLate) {
    if (!waitForStatus(READY, CONTROL_POLLS)) {
        if (beepWhenLate) console::beepAndFlush();
        return false;
    }
    pc::out(DATA_PORT, control);
    return true;
}

void discardWaitingImage() {
    sendControl(CONTROL_DELIVER, false);
    while (waitForStatus(BYTE_WAITING, DATA_POLLS)) pc::in(DATA_PORT);
    sendControl(CONTROL_IDLE, false);
}

int captureImage(CameraImage& image, std::uint16_t soak) {
    std::uint8_t mask = pc::in(INTERRUPT_MASK_PORT);
    // With these interrupts off, their handlers cannot stretch the counted exposure or delay the
    // reading.
    pc::out(INTERRUPT_MASK_PORT, static_cast<std::uint8_t>(mask | TIMER_AND_KEYBOARD));
    sendControl(CONTROL_EXPOSE, true);
    // The 64-bit product cannot overflow; soak 1200 gives 471,600 passes.
    pc::countdownLoop(soak * PASSES_PER_SOAK);
    sendControl(CONTROL_DELIVER, true);
    int read = 0;
    for (std::uint8_t& byte : image) {
        if (!waitForStatus(BYTE_WAITING, DATA_POLLS)) {
            console::beepAndFlush();
            // Leaves just the loop, so the idle byte and the unmasking below still happen.
            break;
        }
        byte = pc::in(DATA_PORT);
        ++read;
    }
    sendControl(CONTROL_IDLE, true);
    pc::out(INTERRUPT_MASK_PORT, static_cast<std::uint8_t>(mask & ~TIMER_AND_KEYBOARD));
    return read;
}

}  // namespace gm::camera
