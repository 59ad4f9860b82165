// The module-locations report.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "config/module_locations.h"
#include "console/program_state.h"
#include "test_support/virtual_station.h"

namespace gm::config {
namespace {

using test::VirtualStation;

// Two empty functions that serve for their addresses; the tests never call them.
void entryA() {}
void entryB() {}

// Real-mode address arithmetic: segment times 16 plus offset, so 1A2B:000C gives 0x1A2BC.
std::uintptr_t linearOf(FarAddress a) {
    return (std::uintptr_t{a.segment} << 4) + a.offset;
}

TEST(ModuleLocations, AddressesKeepTheDistancesBetweenEntries) {
    // Entries not set here stay null, and a null entry must come out as the zero address checked
    // at the end.
    ModuleEntries e{};
    e[static_cast<std::size_t>(Module::Config)] = &entryA;
    e[static_cast<std::size_t>(Module::Transmit)] = &entryB;
    auto addresses = moduleAddresses(e);
    FarAddress a = addresses[static_cast<std::size_t>(Module::Config)];
    FarAddress b = addresses[static_cast<std::size_t>(Module::Transmit)];
    auto rawA = reinterpret_cast<std::uintptr_t>(&entryA),
         rawB = reinterpret_cast<std::uintptr_t>(&entryB);
    // The lower entry, rounded down to a multiple of 16, is mapped to linear 0x10000. If the
    // addresses ended in 1234 and 1278 with equal upper digits, the base would end in 1230 and the
    // results would be 0x10004 and 0x10048.
    std::uintptr_t low = std::min(rawA, rawB);
    EXPECT_EQ(linearOf(a), 0x10000 + rawA - (low & ~std::uintptr_t{0xF}));
    EXPECT_EQ(linearOf(b), 0x10000 + rawB - (low & ~std::uintptr_t{0xF}));
    // An offset below 16 means the segment carries all it can, which leaves one spelling for an
    // address.
    EXPECT_LE(a.offset, 0xF);
    EXPECT_EQ(addresses[static_cast<std::size_t>(Module::MEditor)], FarAddress{});
}

TEST(ModuleLocations, FarAddressFormat) {
    EXPECT_EQ(formatFarAddress({0x1A2B, 0x000C}), "1A2B:000C");
    EXPECT_EQ(formatFarAddress({0, 0}), "0000:0000");
    EXPECT_EQ(formatFarAddress({0xFFFF, 0xFFFF}), "FFFF:FFFF");
}

TEST(ModuleLocations, ReportListsEveryModuleAndWaitsForALine) {
    struct Case {
        std::uint8_t keyboardFunction;
        const char* support;
    };
    for (Case c : {Case{0x10, "active. ----\r\n"}, Case{0x00, "not active. ----\r\n"}}) {
        SCOPED_TRACE(c.support);
        resetProgramState();
        // Set after the reset, so that this case's value is the one the report sees.
        keyboardReadFunction = c.keyboardFunction;
        ModuleEntries e{};
        e[static_cast<std::size_t>(Module::Config)] = &entryA;
        e[static_cast<std::size_t>(Module::CommLink)] = &entryB;
        // Stays false if the program ends inside the report instead of returning from it.
        bool returned = false;
        // The report waits for a whole line, so the typed letters are echoed after the prompt and
        // Enter ends the wait.
        VirtualStation s("\"xyz\" Enter");
        s.run([&] {
            showModuleLocations(e);
            returned = true;
        });
        EXPECT_TRUE(returned);
        auto addresses = moduleAddresses(e);
        std::string expected = std::string("\r\n---- Extended keyboard support ") + c.support +
                               "\r\n=== MODULE LOCATIONS (SEG:OFFSET) ===";
        const char* labels[] = {"CONFIG  ", "SSECTION", "MEDITOR ", "MATRIX  ", "SUPPORT ",
                                "UTILITY ", "GRAPHIC ", "USERPIX ", "COMMLINK", "TRANSMIT"};
        for (std::size_t i = 0; i < kModuleCount; ++i)
            expected += std::string("\r\n") + labels[i] + " - " + formatFarAddress(addresses[i]);
        expected += "\r\n------- Press <CR> to continue ------xyz";
        EXPECT_EQ(s.transcript(), expected);
    }
    // There is no fixture here to restore the keyboard function for later tests.
    resetProgramState();
}

}  // namespace
}  // namespace gm::config
