#pragma once
// What the SYSTEM CONFIGURATION screen shows for each value of the record, and what the edit pass
// makes of each answer. No console work here: the screen calls these and does the painting.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/config_record.h"

namespace gm::config {

// --- Field texts ----------------------------------------------------------------------------

// "9600", "2400", "1200" for the divisors 0Ch, 30h, 60h; "unknown" for any other.
std::string_view baudText(std::uint16_t divisor);
// LENGTH: decimal without leading zeros, left-aligned, blank-padded to the field's three columns.
// A value above 999, which only a file can bring, is longer: the field shows its first three
// digits and nothing spills past it.
std::string lengthText(std::uint16_t signLength);
// # OF LINES: the digit of 0-9, "?" for a value no digit can show.
char lineCountDigit(std::uint8_t lineCount);
// MODE: "MATRIX" for 'M', "NORMAL" for anything else.
std::string_view modeText(char displayMode);
// MODEL: ALDER '3', BIRCH '4', CEDAR '6', MAPLE for any other value.
std::string_view modelText(char signModel);
// The link kind the screen keeps: 'S', 'T', 'P'; any other value becomes 'P'.
char shownLinkKind(char linkKind);
// COMMUNICATIONS for a link kind already passed through shownLinkKind, blank-padded to the
// 60-column field so that a shorter text covers a longer one.
std::string linkText(char linkKind, std::uint16_t directDivisor, std::uint16_t modemDivisor);

inline constexpr std::size_t kLinkFieldWidth = 60;

// --- Answers ---------------------------------------------------------------------------------

enum class Verdict { Keep, Store, Refuse };

template <class T>
struct Answer {
    Verdict verdict;
    T value{};  // meaningful with Store
    bool operator==(const Answer&) const = default;
};

// LENGTH is 56, 72, 88 or a multiple of 16.
bool lengthAccepted(unsigned signLength);
// The LENGTH field as the editor left it: digits read as a decimal number up to the first blank,
// carriage return or other non-digit. 0 (or nothing) keeps; an accepted length is stored; any
// other value is refused.
Answer<std::uint16_t> judgeLength(std::span<const std::uint8_t> field);
// The # OF LINES cell: a blank keeps, "1"-"4" stores the number, anything else is refused.
Answer<std::uint8_t> judgeLineCount(std::uint8_t cell);

// Letters of the prompted questions, as stored.
inline constexpr std::string_view kModeChoices = "NM";
inline constexpr std::string_view kModelChoices = "3467";
inline constexpr std::string_view kLinkChoices = "STP";

// An answer typed at a prompt (without its carriage return): nothing keeps; otherwise only the
// first character counts, a lower-case letter taken as its capital; one of `choices` is stored,
// anything else is refused.
Answer<char> judgeChoice(std::span<const std::uint8_t> typed, std::string_view choices);

// --- Link kind -------------------------------------------------------------------------------

// The operator chose `kind` ('S', 'T' or 'P'): stores it with the divisor of its link ('S' the
// direct divisor, a modem kind the modem divisor) and, for a modem, makes it the dial method.
void chooseLinkKind(ConfigRecord& record, char kind, std::uint16_t directDivisor,
                    std::uint16_t modemDivisor);
// A configuration was read from its file: a modem kind ('T' or 'P') becomes the dial method;
// 'S' and unknown letters leave it.
void dialMethodFromLoaded(const ConfigRecord& record);

}  // namespace gm::config
