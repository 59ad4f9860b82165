/*
 * Checks which names count as what an interrupted save left behind, and that the clean-up deletes
 * those files and nothing else. One table drives both halves: the name rule is asked about each
 * entry, then a real folder holding them is swept and compared with the same answers. The second
 * test ties the rule to the function that makes the names, so the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "host/save_leftovers.h"
#include "platform/dos_files.h"
#include "temp_folder.h"

using namespace gm::platform;
namespace fs = std::filesystem;

TEST(SaveLeftovers, OnlyTheSavesOwnTemporaryNamesAreRemoved) {
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".~N022.MSG.tmp", true},
        {".~MQ900.CFG.tmp", true},
        {".~USER001.PIX.tmp", true},
        {".~NOTES.tmp", true},  // a name without extension
        {"glowmarquee.toml.tmp", true},
        {".~.dosattr.tmp", true},   // the attribute list on its way
        {".~n022.msg.tmp", false},  // never made by a create: its names are upper case
        {".~TOOLONGNAME.MSG.tmp", false},
        {".~.tmp", false},
        {".~N022.MSG.tmp.bak", false},
        {"N022.MSG.tmp", false},
        {".~N022.MSG.TMP", false},
        {"x.tmp", false},
        {"N022.MSG", false},
        {"other.toml.tmp", false},
    };
    // The host folder has to tell upper from lower case, since .~N022.MSG.tmp must go while
    // .~n022.msg.tmp stays.
    TempFolder dir;
    for (const Case& c : cases) {
        EXPECT_EQ(isSaveLeftover(c.name), c.removed) << c.name;
        // The literal is split because a hex escape would otherwise swallow the A and B as further
        // digits.
        dir.write(c.name,
                  "\x97"
                  "AB\x80");
    }
    // A folder and a link of the pattern are not files of a save.
    fs::create_directory(dir / ".~DIR.MSG.tmp");
    fs::create_symlink(dir / "N022.MSG", dir / ".~LINK.MSG.tmp");
    std::vector<fs::path> removed = removeSaveLeftovers(dir.path());
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_EQ(removed.size(),
              static_cast<std::size_t>(std::count_if(std::begin(cases), std::end(cases),
                                                     [](const Case& c) { return c.removed; })));
    EXPECT_TRUE(fs::is_directory(dir / ".~DIR.MSG.tmp"));
    // is_symlink looks at the link itself, so it shows that the link survived, not merely its
    // target.
    EXPECT_TRUE(fs::is_symlink(dir / ".~LINK.MSG.tmp"));
    // A folder that does not exist gives an empty list instead of an exception.
    EXPECT_TRUE(removeSaveLeftovers(dir / "no-such-folder").empty());
}

TEST(SaveLeftovers, ACreateWritesUnderTheTemporaryName) {
    EXPECT_EQ(temporaryNameFor("N022.MSG"), ".~N022.MSG.tmp");
    EXPECT_TRUE(isSaveLeftover(temporaryNameFor("N022.MSG")));
}
