// Which characters each input class takes, and what it stores.

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"

namespace gm::console {
namespace {

// One class with sample characters from both sides of its limit; each character of a string is
// tried on its own.
struct ClassCase {
    std::uint8_t characterClass;
    std::string accepted;
    std::string refused;
};

// The samples sit at the edges of the ranges (A, Z, a, z, 0, 9) and on the punctuation that
// separates neighbouring classes. File, for example, takes the hyphen that Name refuses, and Path
// adds the colon and backslash to it.
TEST(CharacterClasses, AcceptExactlyTheirCharacters) {
    const ClassCase cases[] = {
        {CharClass::Any, "aZ09 _-?:\\@,/!~\t", ""},
        {CharClass::Name, "AZaz09_", " -?:\\@,/.!"},
        {CharClass::File, "AZaz09_-", " ?:\\@,/."},
        {CharClass::Pattern, "AZaz09_-?", " :\\@,/.*"},
        {CharClass::Path, "AZaz09_-:\\", " ?@,/."},
        {CharClass::Number, "0123456789", " aZ-:/,@"},
        {CharClass::DateTime, "09:/", " a-,.@"},
        {CharClass::Phone, "09@,-Ww", " aV:/.("},
        {'Q', "09@,-Ww", " aQ:/"},  // any other class letter is the telephone class
    };
    for (const ClassCase& c : cases) {
        // A class code of zero would put a NUL character into the trace text, so it is written out
        // as 00h.
        SCOPED_TRACE(std::string("class ") +
                     (c.characterClass ? std::string(1, char(c.characterClass)) : "00h"));
        for (char ch : c.accepted)
            EXPECT_TRUE(classAccepts(c.characterClass, static_cast<std::uint8_t>(ch)))
                << "'" << ch << "'";
        for (char ch : c.refused)
            EXPECT_FALSE(classAccepts(c.characterClass, static_cast<std::uint8_t>(ch)))
                << "'" << ch << "'";
    }
}

// Number keys pass through unchanged even in the telephone class, and the other classes keep a
// small w.
TEST(CharacterClasses, OnlyTheTelephoneClassStoresLowerCaseWAsCapital) {
    EXPECT_EQ(storedCharacter(CharClass::Phone, 'w'), 'W');
    EXPECT_EQ(storedCharacter('Q', 'w'), 'W');
    EXPECT_EQ(storedCharacter(CharClass::Phone, '5'), '5');
    EXPECT_EQ(storedCharacter(CharClass::Name, 'w'), 'w');
    EXPECT_EQ(storedCharacter(CharClass::Any, 'w'), 'w');
}

}  // namespace
}  // namespace gm::console
