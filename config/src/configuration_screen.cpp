// The SYSTEM CONFIGURATION screen: painting, the field display and the key loop.

#include <string>

#include "config/config_fields.h"
#include "config/config_record.h"
#include "config/configuration.h"
#include "config/security_code.h"
#include "config_edit_pass.h"
#include "console/console.h"
#include "console/program_state.h"
#include "data/config_screen.h"
#include "field_display.h"

namespace gm::config {

namespace {

namespace Field = data::ConfigField;

// Keys the screen answers besides those it shows: Alt-C edits every field, Alt-P the security
// code.
constexpr std::uint16_t kAltC = 0x2E00;
// Alt keys have a zero low byte, so the key loop compares all 16 bits to tell them apart.
constexpr std::uint16_t kAltP = 0x1900;

// Below the last row: out of sight.
constexpr std::uint8_t kParkedRow = 25;

// The painter goes first: it sets text mode, which clears the screen, and lays down the colours
// showInField keeps. In the reverse order the values would be wiped.
void paint() {
    console::paintScreen(data::CONFIG_SCREEN);
    displayConfigurationFields();
}

// securityMaintenance leaves its own text screen behind, so the configuration screen is rebuilt
// before the key loop goes on.
void securityMaintenanceThenRepaint() {
    securityMaintenance();
    paint();
}

}  // namespace

void displayConfigurationFields() {
    auto& r = configuration;
    showInField(Field::kSalesOrder, {r.salesOrder.data(), r.salesOrder.size()});
    for (std::size_t i = 0; i < r.customer.size(); ++i)
        showInField(Field::kCustomer[i], {r.customer[i].data(), r.customer[i].size()});
    for (std::size_t i = 0; i < r.installer.size(); ++i)
        showInField(Field::kInstaller[i], {r.installer[i].data(), r.installer[i].size()});
    showInField(Field::kLength, lengthText(r.signLength));
    showInField(Field::kLineCount, std::string(1, lineCountDigit(r.lineCount)));
    showInField(Field::kMode, modeText(r.displayMode));
    showInField(Field::kModel, modelText(r.signModel));
    // The shown kind goes back into the record, so merely displaying the fields can change
    // configuration.
    r.linkKind = shownLinkKind(r.linkKind);
    showInField(Field::kLink, linkText(r.linkKind, directDivisor, modemDivisor));
    console::setCursor(kParkedRow, 0);
    console::hideCursor();
}

void configurationScreen() {
    clearSignFrameBuffer();
    paint();
    for (;;) {
        const std::uint16_t key = console::readKey();
        // Esc is matched on its low byte, whatever the scan code, and leaves without saving; edits
        // already in the record are not undone here.
        if ((key & 0xFF) == console::Char::Esc) return;
        switch (key) {
            case console::Key::F5:
                // A save that reports failure keeps the operator on the screen, able to try again
                // or press Esc.
                if (saveConfiguration()) return;
                break;
            case console::Key::F2: runEditPass(EditStart::Length); break;
            case kAltC: runEditPass(EditStart::SalesOrder); break;
            case kAltP: securityMaintenanceThenRepaint(); break;
            default: console::beepAndFlush(); break;
        }
    }
}

}  // namespace gm::config
