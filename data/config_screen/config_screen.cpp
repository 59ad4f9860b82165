/*
 * Lays out the configuration screen as constant data: coloured texts at a row and column, plus the
 * prompts and messages for its two lower lines. Labels are placed by hand, while the blank yellow
 * runs take their places from the ConfigField constants in the header. Moving a field there moves
 * its run but not the label in front of it.
 */
#include "data/config_screen.h"

namespace gm::data {

namespace {

using console::ScreenRecord;

constexpr std::uint8_t kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13,
                       kYellow = ConfigColour::kField, kWhite = 15;

using console::kBlankRow;
using console::kRule;

// A yellow run of blanks under a field, which the field texts then take their colour from.
constexpr ScreenRecord field(FieldPlace f) {
    // The text is a view into kBlankRow, not a copy. A width beyond the length of that row would
    // be cut to the row without an error.
    return {f.row, f.column, kYellow, 0, kBlankRow.substr(0, f.width)};
}

// A label's length sets where its field can start: "SALES ORDER NUMBER - " fills columns 0 to 20,
// so kSalesOrder begins at column 21.
constexpr ScreenRecord kConfigScreen[] = {
    {0, 26, kLightCyan, 0, "--- SYSTEM CONFIGURATION ---"},
    {4, 0, kLightGreen, 0, "SALES ORDER NUMBER - "},
    field(ConfigField::kSalesOrder),
    {6, 0, kLightGreen, 0, "CUSTOMER - "},
    field(ConfigField::kCustomer[0]),
    field(ConfigField::kCustomer[1]),
    field(ConfigField::kCustomer[2]),
    {10, 0, kLightGreen, 0, "INSTALLER - "},
    field(ConfigField::kInstaller[0]),
    field(ConfigField::kInstaller[1]),
    field(ConfigField::kInstaller[2]),
    {14, 0, kLightGreen, 0, "SPECIFICATIONS:"},
    {14, 16, kLightCyan, 0, "LENGTH - "},
    field(ConfigField::kLength),
    {14, 30, kLightCyan, 0, "# OF LINES - "},
    field(ConfigField::kLineCount),
    {14, 46, kLightCyan, 0, "MODE - "},
    field(ConfigField::kMode),
    {14, 61, kLightCyan, 0, "MODEL - "},
    field(ConfigField::kModel),
    {16, 0, kLightGreen, 0, "COMMUNICATIONS:"},
    field(ConfigField::kLink),
    {CONFIG_PROMPT_ROW, 0, kLightMagenta, 0, kBlankRow},
    {CONFIG_MESSAGE_ROW, 0, kLightRed, 0, kBlankRow},
    {22, 0, kWhite, 0, kRule},
    {23, 1, kLightCyan, 0, " F2 - Enter/Edit configuration"},
    {23, 46, kLightCyan, 0, "ESC - Exit w/o save"},
    {24, 0, kLightCyan, 0, " F5 - Save configuration"},
};

}  // namespace

const console::ScreenRecordList CONFIG_SCREEN{kConfigScreen};

const std::string_view MODE_PROMPT = "Input \"N\" for normal or \"M\" for matrix - ";
const std::string_view MODEL_PROMPT = "Input 3-ALDER, 4-BIRCH, 6-CEDAR, or 7-MAPLE - ";
const std::string_view LINK_PROMPT =
    "Input \"S\"- RS232, \"T\"- Tone dial modem or \"P\"- pulse dial modem - ";
const std::string_view NO_CONFIG_FILE_TEXT =
    "\r\n\nNo configuration file found .....Press any key to continue - ";
const std::string_view LOAD_CONTINUING_TEXT = "Load continuing - ";
const std::string_view UPDATING_CONFIG_TEXT = "Updating system configuration file.";
// The reason goes between the two brackets, so a DOS error 5 reads "Cannot write .\MQ900.CFG (DOS
// error 5) - configuration NOT saved."
const std::string_view CONFIG_NOT_SAVED_TEXT = "Cannot write .\\MQ900.CFG (";
const std::string_view CONFIG_NOT_SAVED_TAIL = ") - configuration NOT saved.";
const std::string_view DISK_FULL_REASON = "disk full";
const std::string_view ACCESS_DENIED_REASON = "write-protected";
const std::string_view DOS_ERROR_REASON = "DOS error ";

}  // namespace gm::data
