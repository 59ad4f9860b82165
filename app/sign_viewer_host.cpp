/*
 * Feeds the sign player its keys and its time. Both come from peekKey, which first runs the tick,
 * so countdowns and the look round advance only while the player polls. A stop asked for by the
 * watch is passed on as Esc, and takeKey tells it from a real key.
 */
#include "sign_viewer_host.h"

#include "console/console.h"
#include "platform/pc.h"

namespace gm::app {

namespace {

constexpr std::uint16_t ESC_KEY = 0x011B;

bool endsTheViewer(std::uint16_t key) {
    const std::uint8_t c = console::charOf(key);
    return c == console::Char::Esc || c == console::Char::CtrlC || key == console::Key::F10;
}

}  // namespace

void SignViewerHost::follow(simulator::SignPacing& pacing, Watch watch) {
    pacing_ = &pacing;
    watch_ = std::move(watch);
    lastTick_ = lastWatch_ = bios::tickCount();
    stop_ = false;
}

// The countdowns go down once a timer tick, as the station's tick service does its own.
void SignViewerHost::tick() {
    const std::uint32_t now = bios::tickCount();
    // Makes up for ticks missed between polls: from 100 to 103 each countdown drops by three, but
    // not below 0.
    for (; lastTick_ != now; ++lastTick_) {
        if (pacing_ == nullptr) continue;
        if (pacing_->holdTimer != 0) --pacing_->holdTimer;
        if (pacing_->stepTimer != 0) --pacing_->stepTimer;
    }
    if (watch_ && !stop_ && now - lastWatch_ >= kWatchTicks) {
        lastWatch_ = now;
        stop_ = watch_();
    }
}

std::optional<std::uint16_t> SignViewerHost::peekKey() {
    tick();
    while (std::optional<std::uint16_t> key = bios::peekKey()) {
        if (endsTheViewer(*key)) return key == console::Key::F10 ? ESC_KEY : *key;
        bios::waitKey();
        console::beepAndFlush();
    }
    if (stop_) return ESC_KEY;
    return std::nullopt;
}

std::uint16_t SignViewerHost::takeKey() {
    if (std::optional<std::uint16_t> key = bios::peekKey(); key && endsTheViewer(*key)) {
        bios::waitKey();
        if (console::charOf(*key) == console::Char::CtrlC) return *key;
        ended_ = true;
        return ESC_KEY;
    }
    // No ending key was waiting, so this Esc came from the watch: clearing the flag lets playing
    // resume, and ended_ stays false.
    stop_ = false;
    return ESC_KEY;
}

}  // namespace gm::app
