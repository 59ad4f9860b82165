/*
 * Translates between the configuration record's raw values and what an operator reads and types.
 * The text functions accept any stored value and fall back to a default wording, since a loaded
 * file is not validated. The judge functions turn typed bytes into a verdict without touching the
 * record, so the caller does the storing. Choosing or loading a link kind is different: it also
 * updates the shared dialMethod.
 */
#include "config/config_fields.h"

#include "config/dial_method.h"

namespace gm::config {

std::string_view baudText(std::uint16_t divisor) {
    switch (divisor) {
        case 0x0C: return "9600";
        case 0x30: return "2400";
        case 0x60: return "1200";
        default: return "unknown";
    }
}

std::string lengthText(std::uint16_t signLength) {
    std::string text = std::to_string(signLength);
    // Only pads, never cuts: 80 becomes "80 " while 1200 stays four characters long.
    if (text.size() < 3) text.resize(3, ' ');
    return text;
}

char lineCountDigit(std::uint8_t lineCount) {
    return lineCount <= 9 ? static_cast<char>('0' + lineCount) : '?';
}

std::string_view modeText(char displayMode) {
    return displayMode == 'M' ? "MATRIX" : "NORMAL";
}

std::string_view modelText(char signModel) {
    switch (signModel) {
        case '3': return "ALDER";
        case '4': return "BIRCH";
        case '6': return "CEDAR";
        default: return "MAPLE";
    }
}

char shownLinkKind(char linkKind) {
    return linkKind == 'S' || linkKind == 'T' ? linkKind : 'P';
}

std::string linkText(char linkKind, std::uint16_t directDivisor, std::uint16_t modemDivisor) {
    std::string text;
    switch (linkKind) {
        case 'S': text = "Standard RS232 "; break;
        case 'T': text = "Modem w/TONE dialing "; break;
        default: text = "Modem w/PULSE dialing "; break;
    }
    text += baudText(linkKind == 'S' ? directDivisor : modemDivisor);
    text += " baud.        ";
    // The padding wipes what a longer earlier text left on the screen.
    if (text.size() < kLinkFieldWidth) text.resize(kLinkFieldWidth, ' ');
    return text;
}

bool lengthAccepted(unsigned signLength) {
    // 56, 72 and 88 are multiples of 8 but not of 16, so they are listed; 0 would pass the
    // remainder test and is excluded by name.
    return signLength == 56 || signLength == 72 || signLength == 88 ||
           (signLength != 0 && signLength % 16 == 0);
}

Answer<std::uint16_t> judgeLength(std::span<const std::uint8_t> field) {
    unsigned value = 0;
    for (std::uint8_t c : field) {
        if (c < '0' || c > '9') break;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the sum cannot wrap around to an acceptable length however
        // long the field is.
        if (value > 0xFFFF) return {Verdict::Refuse};
    }
    // A leading blank stops the loop at once, so " 80" keeps the old length just as an untouched
    // field does, while "80 " stores 80.
    if (value == 0) return {Verdict::Keep};
    if (!lengthAccepted(value)) return {Verdict::Refuse};
    return {Verdict::Store, static_cast<std::uint16_t>(value)};
}

Answer<std::uint8_t> judgeLineCount(std::uint8_t cell) {
    if (cell == ' ') return {Verdict::Keep};
    if (cell >= '1' && cell <= '4') return {Verdict::Store, static_cast<std::uint8_t>(cell - '0')};
    return {Verdict::Refuse};
}

Answer<char> judgeChoice(std::span<const std::uint8_t> typed, std::string_view choices) {
    if (typed.empty()) return {Verdict::Keep};
    char first = static_cast<char>(typed.front());
    // Folded before the search because the choice strings hold capitals and digits: "t" is found
    // as 'T'.
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
    if (choices.find(first) == std::string_view::npos) return {Verdict::Refuse};
    return {Verdict::Store, first};
}

void chooseLinkKind(ConfigRecord& record, char kind, std::uint16_t directDivisor,
                    std::uint16_t modemDivisor) {
    record.linkKind = kind;
    if (kind == 'S') {
        record.linkDivisor = directDivisor;
    } else {
        // Only the modem kinds reach this, so choosing 'S' leaves the last dial method in place.
        dialMethod = kind;
        record.linkDivisor = modemDivisor;
    }
}

void dialMethodFromLoaded(const ConfigRecord& record) {
    if (record.linkKind == 'T' || record.linkKind == 'P') dialMethod = record.linkKind;
}

}  // namespace gm::config
