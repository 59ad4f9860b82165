#pragma once
// The station's two-letter commands as a sign reads them: one line up to its carriage return.

#include <cstdint>
#include <optional>
#include <string_view>

namespace gm::sign {

struct SignCommand {
    enum class Kind {
        StatusInquiry,      // AI
        ClockInquiry,       // CI
        TextInquiry,        // TI
        UserCountInquiry,   // UI
        SequenceTable,      // SI
        MessageTable,       // MI
        GraphicTable,       // GI
        SetClock,           // CL mm/dd/yy hh:mm
        TemperatureOffset,  // OL +d / OL -d
        PresetUserCount,    // PL 1-8 digits
        ClearAll,           // AC
        ClearSequences,     // SC
        ClearMessages,      // MC
        ClearGraphics,      // GC
        ClearGraphic,       // PC nnn
        EndLink,            // GO
    } kind;
    // SetClock: the fields as sent; the year is its last two digits.
    int month = 0, day = 0, year = 0, hour = 0, minute = 0;
    int temperatureOffset = 0;    // OL: -9 to 9
    std::uint32_t userCount = 0;  // PL
    int graphicNumber = 0;        // PC: 101-200
};

// The command in `line` (the bytes before CR), or nothing when it is not one the sign knows or its
// fields are out of range. Blanks after the command are allowed.
std::optional<SignCommand> parseSignCommand(std::string_view line);

}  // namespace gm::sign
