#pragma once
// What the sequence editor remembers while it runs: one instance, program-wide. The values being
// edited are not here: they live only on the screen until F5.

#include <array>
#include <cstdint>

#include "console/program_state.h"

namespace gm::directories {

enum class SequenceFieldId : std::uint8_t { Date = 0, Time = 1, Sign = 2, Messages = 3 };

struct SequenceEditorState {
    char editMode = 'E';  // 'C' creating a new sequence, 'E' editing the selected one
    SequenceFieldId currentField = SequenceFieldId::Date;
    std::uint16_t fieldRemaining = 0;     // positions from the cursor to the end of the field
    std::uint16_t fieldLength = 0;        // editable cells of the current field
    FlagByte keywordDate = kFlagClear;    // DATE held a keyword at the last save
    std::array<char, 5> keywordBuffer{};  // the DATE keyword tested, "_" padded
    std::array<std::uint8_t, 2240> savedScreenTop{};  // rows 0-13 while MESSAGES is current
};
extern SequenceEditorState& sequenceEditor;  // the station's (assembly/station_state.h)

}  // namespace gm::directories
