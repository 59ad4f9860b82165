/*
 * Decides which typed bytes an input class takes and in what form they are stored. Name, File and
 * then Pattern or Path build on each other, so a character added to isNameChar reaches all four.
 * storedCharacter does not check acceptance itself; classAccepts has to be asked first.
 */
#include "console/console.h"

namespace gm::console {

namespace {

bool isDigit(std::uint8_t ch) {
    return ch >= '0' && ch <= '9';
}
// Plain ASCII ranges: accented letters above 7Fh are not letters here, whatever the locale.
bool isLetter(std::uint8_t ch) {
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
}
bool isNameChar(std::uint8_t ch) {
    return isLetter(ch) || isDigit(ch) || ch == '_';
}
bool isFileChar(std::uint8_t ch) {
    return isNameChar(ch) || ch == '-';
}

}  // namespace

bool classAccepts(std::uint8_t characterClass, std::uint8_t ch) {
    switch (characterClass) {
        case CharClass::Any: return true;
        case CharClass::Name: return isNameChar(ch);
        case CharClass::File: return isFileChar(ch);
        case CharClass::Pattern: return isFileChar(ch) || ch == '?';
        case CharClass::Path: return isFileChar(ch) || ch == ':' || ch == '\\';
        case CharClass::Number: return isDigit(ch);
        case CharClass::DateTime: return isDigit(ch) || ch == ':' || ch == '/';
        default:  // Phone, and every class letter without a table of its own
            return isDigit(ch) || ch == '@' || ch == ',' || ch == '-' || ch == 'W' || ch == 'w';
    }
}

std::uint8_t storedCharacter(std::uint8_t characterClass, std::uint8_t ch) {
    // Phone is whatever is not listed, matching the default in classAccepts; a new class has to be
    // added in both places, or its "w" would be stored as "W".
    bool phone = characterClass != CharClass::Any && characterClass != CharClass::Name &&
                 characterClass != CharClass::File && characterClass != CharClass::Pattern &&
                 characterClass != CharClass::Path && characterClass != CharClass::Number &&
                 characterClass != CharClass::DateTime;
    return phone && ch == 'w' ? static_cast<std::uint8_t>('W') : ch;
}

}  // namespace gm::console
