// A folder's attribute list (.dosattr) written by another program: only the attributes a file
// can have are taken from it.

#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "test_support/temp_folder.h"

namespace gm::platform {
namespace {

using test::TempFolder;

// Found by fuzz_attribute_list: a row may carry the directory or volume label bit, and a file
// shown with either is taken for a folder or the disk's label.
TEST(DosAttributeList, FolderAndLabelBitsInTheListNeverReachAFile) {
    TempFolder dir;
    dir.write("A.TXT", "a");
    dir.write("B", "b");
    dir.write("HELLO.MSG", "m");
    dir.write(".dosattr", "B 10\nA.TXT 8\nHELLO.MSG 1ff\n");
    DosFiles files(DriveMap{dir.path(), {}}, dir.path());
    struct Case {
        const char* name;
        std::uint8_t attributes;
    };
    const Case cases[] = {
        {"B", 0},
        {"A.TXT", 0},
        {"HELLO.MSG", FileAttr::kHidden | FileAttr::kSystem | FileAttr::kArchive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = files.attributes(c.name);
        ASSERT_TRUE(a.ok());
        EXPECT_EQ(*a, c.attributes);
    }
    std::size_t listed = 0;
    const std::uint8_t all = FileAttr::kHidden | FileAttr::kSystem | FileAttr::kDirectory;
    for (auto f = files.findFirst("*.*", all); f.ok(); f = files.findNext()) {
        ++listed;
        EXPECT_EQ(f->attributes & (FileAttr::kDirectory | FileAttr::kVolume), 0) << f->name;
        EXPECT_EQ(f->size, 1u) << f->name;
    }
    EXPECT_EQ(listed, 3u);
}

}  // namespace
}  // namespace gm::platform
