/*
 * Shows where each module would lie in a real-mode address space, as segment:offset pairs worked
 * out from the addresses of its entry functions. showModuleLocations prints the keyboard state,
 * then one label and address per module, and waits for a line of input. The addresses keep the
 * distances between modules, not their true places in memory.
 */
#include "config/module_locations.h"

#include <algorithm>
#include <cstdio>

#include "console/console.h"
#include "console/program_state.h"
#include "texts/startup_service_texts.h"

namespace gm::config {

namespace {

constexpr std::uintptr_t kLoadAddress = 0x10000;  // segment 1000h
constexpr std::uintptr_t kFirstMegabyte = 0x100000;

std::uintptr_t addressOf(void (*entry)()) {
    return reinterpret_cast<std::uintptr_t>(entry);
}

}  // namespace

// The lowest entry, rounded down to 16 bytes, is placed at 1000:0000. Entries at 401234h and
// 4020A8h give base 401230h, hence 1000:0004 and 10E7:0008. A null entry keeps its
// value-initialised address and does not affect the base.
std::array<FarAddress, kModuleCount> moduleAddresses(const ModuleEntries& entries) {
    std::uintptr_t base = UINTPTR_MAX;
    for (auto* e : entries)
        if (e) base = std::min(base, addressOf(e));
    base &= ~std::uintptr_t{0xF};
    std::array<FarAddress, kModuleCount> out{};
    for (std::size_t i = 0; i < kModuleCount; ++i) {
        if (!entries[i]) continue;
        // The remainder keeps linear below 100000h, so the segment fits 16 bits; modules F0000h or
        // more apart wrap round.
        std::uintptr_t span = kFirstMegabyte - kLoadAddress;
        std::uintptr_t linear = kLoadAddress + (addressOf(entries[i]) - base) % span;
        out[i] = FarAddress{static_cast<std::uint16_t>(linear >> 4),
                            static_cast<std::uint16_t>(linear & 0xF)};
    }
    return out;
}

std::string formatFarAddress(FarAddress a) {
    // Four digits, colon, four digits and the terminating zero fill the ten bytes exactly.
    char text[10];
    std::snprintf(text, sizeof text, "%04X:%04X", a.segment, a.offset);
    return text;
}

void showModuleLocations(const ModuleEntries& entries) {
    console::printText(data::EXTENDED_KEYBOARD_HEADING);
    console::printText(keyboardReadFunction == 0x10 ? data::EXTENDED_KEYBOARD_ACTIVE
                                                    : data::EXTENDED_KEYBOARD_INACTIVE);
    console::printText(data::MODULE_LOCATIONS_HEADING);
    std::array<FarAddress, kModuleCount> addresses = moduleAddresses(entries);
    for (std::size_t i = 0; i < kModuleCount; ++i) {
        console::printText(data::MODULE_LABELS[i]);
        console::printText(formatFarAddress(addresses[i]));
    }
    console::printText(data::MODULE_LOCATIONS_PROMPT);
    // The reply is not used; the call only holds the list on screen.
    console::readLine(static_cast<std::uint8_t>(console::console.inputBuffer.size()),
                      console::CharClass::Any);
}

}  // namespace gm::config
