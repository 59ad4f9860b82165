// The configuration screen's records and texts fit the 80x25 screen they are painted on.

#include "data/config_screen.h"
#include "texts/disk_fault_texts.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace gm::data {
namespace {

constexpr int kColumns = 80;

// Each record paints its index into a grid of the whole screen, where -1 marks a free cell, so a
// clash can name both records.
TEST(ConfigScreenData, NoRecordsOverlap) {
    std::array<std::array<int, kColumns>, 25> owner{};
    for (auto& row : owner) row.fill(-1);
    for (std::size_t i = 0; i < CONFIG_SCREEN.size(); ++i) {
        const auto& r = CONFIG_SCREEN[i];
        // These bounds are assertions, not expectations, because the loop below indexes the grid
        // with them: a record past row 24 or column 79 would write outside it.
        ASSERT_LT(r.row, 25) << "record " << i;
        ASSERT_LE(r.column + r.text.size(), static_cast<std::size_t>(kColumns))
            << "record " << i << " runs into the next row";
        for (std::size_t c = r.column; c < r.column + r.text.size(); ++c) {
            EXPECT_EQ(owner[r.row][c], -1) << "records " << owner[r.row][c] << " and " << i
                                           << " share row " << int(r.row) << " column " << c;
            owner[r.row][c] = static_cast<int>(i);
        }
    }
}

// Each field sits on a yellow run of its own width, right after its label.
TEST(ConfigScreenData, EveryFieldHasItsYellowRun) {
    std::vector<FieldPlace> fields{ConfigField::kSalesOrder, ConfigField::kLength,
                                   ConfigField::kLineCount,  ConfigField::kMode,
                                   ConfigField::kModel,      ConfigField::kLink};
    fields.insert(fields.end(), ConfigField::kCustomer.begin(), ConfigField::kCustomer.end());
    fields.insert(fields.end(), ConfigField::kInstaller.begin(), ConfigField::kInstaller.end());
    for (const auto& f : fields) {
        bool found = false;
        for (const auto& r : CONFIG_SCREEN) {
            // A record counts only when it starts exactly at the field's place; a longer run that
            // merely covers the field does not satisfy the check.
            if (r.row != f.row || r.column != f.column) continue;
            found = true;
            EXPECT_EQ(r.foreground, ConfigColour::kField);
            EXPECT_EQ(r.text, std::string(f.width, ' '));
        }
        EXPECT_TRUE(found) << "field at row " << int(f.row) << " column " << int(f.column);
    }
}

TEST(ConfigScreenData, PromptsLeaveRoomForATwoCharacterAnswer) {
    // The 2 is the room for the answer, and the limit is 79 rather than 80, so the last column
    // stays free even after both characters.
    for (auto prompt : {MODE_PROMPT, MODEL_PROMPT, LINK_PROMPT})
        EXPECT_LE(CONFIG_PROMPT_COLUMN + prompt.size() + 2, static_cast<std::size_t>(kColumns - 1))
            << prompt;
}

TEST(ConfigScreenData, SaveFailureMessagesFitTheMessageLine) {
    std::vector<std::string_view> reasons = {DISK_FULL_REASON, ACCESS_DENIED_REASON,
                                             DOS_ERROR_REASON};
    // The fault table is read in full, so a reason added to it later is measured here too.
    for (const DiskFaultReason& r : DISK_FAULT_REASONS) reasons.push_back(r.reason);
    for (auto reason : reasons) {
        // Only the DOS error reason is followed by a number, so it is measured with 65535, five
        // digits being the most a 16-bit value can print.
        std::string text = std::string(CONFIG_NOT_SAVED_TEXT) + std::string(reason) +
                           (reason == DOS_ERROR_REASON ? "65535" : "") +
                           std::string(CONFIG_NOT_SAVED_TAIL);
        EXPECT_LE(CONFIG_MESSAGE_COLUMN + text.size(), static_cast<std::size_t>(kColumns - 1))
            << text;
    }
}

}  // namespace
}  // namespace gm::data
