// The schedule texts of the directory cells and the editor's fields, from file names.

#include <gtest/gtest.h>

#include "directories/sequence_name.h"

namespace gm::directories {
namespace {

store::DirectoryEntry named(std::string_view fileName) {
    store::DirectoryEntry e{};
    store::setEntryFileName(e, fileName);
    return e;
}

TEST(SequenceName, CellText) {
    const struct {
        const char* name;
        const char* cell;
    } cases[] = {
        {"12250830.S03", " 12/25    8:30    3"},
        {"01011200.S01", " 01/01   12:00    1"},
        {"$ON_0700.S01", " ON       7:00    1"},
        {"$OFF0000.S20", " OFF      0:00   20"},
        {"$SUN2359.S10", " SUN     23:59   10"},
        // A short name from outside: the characters past it are NULs, shown as blanks.
        {"A.S01", " A./S0   1 :       "},
    };
    for (const auto& c : cases) EXPECT_EQ(sequenceCellText(named(c.name)), c.cell) << c.name;
}

TEST(SequenceName, EditorFieldsWithLeadingZerosAsBlanks) {
    auto e = named("01050805.S07");
    EXPECT_EQ(dateFieldText(e), "01/05");
    EXPECT_EQ(timeFieldText(e), " 8:05");
    EXPECT_EQ(signFieldText(e), " 7");
    auto k = named("$ON_1000.S12");
    EXPECT_EQ(dateFieldText(k), "ON ");
    EXPECT_EQ(timeFieldText(k), "10:00");
    EXPECT_EQ(signFieldText(k), "12");
    // A free entry: only the "/" and the ":" show.
    store::DirectoryEntry none{};
    EXPECT_EQ(dateFieldText(none), "  /  ");
    EXPECT_EQ(timeFieldText(none), "  :  ");
    EXPECT_EQ(signFieldText(none), "  ");
}

}  // namespace
}  // namespace gm::directories
