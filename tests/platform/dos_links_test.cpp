// The DOS view of folder layouts with links in them: built from names, never from where a link
// points, and no layout crashes it. Run under `make asan` as well.

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>

#include "platform/dos_files.h"
#include "temp_folder.h"

using namespace gm::platform;
namespace fs = std::filesystem;

namespace {

// One way PICTURES can exist on the host, or fail to, with what DOS should make of it. The make
// functions run on a fresh folder each time, so layouts cannot affect one another.
struct Layout {
    const char* name;
    // Makes PICTURES in `root`; `outside` is a folder beside the root.
    std::function<void(const TempFolder&)> make;
    bool enters;  // PICTURES is a folder DOS can go into
};

// The target is stored as plain text and need not exist, which is what allows the loops and the
// dangling link. A relative target is resolved from the folder that holds the link, so
// ../outside/shared in root leads to the folder beside root. A failed ASSERT leaves this helper
// only, not the test that called it.
void makeLink(const TempFolder& t, const std::string& target, const std::string& at) {
    ASSERT_EQ(::symlink(target.c_str(), (t / at).c_str()), 0) << at;
}

const Layout kLayouts[] = {
    {"plain folder", [](const TempFolder& t) { t.write("root/pictures/A.PIC", "A"); }, true},
    {"link out of the root",
     [](const TempFolder& t) {
         t.write("outside/shared/A.PIC", "A");
         makeLink(t, (t / "outside/shared").string(), "root/PICTURES");
     },
     true},
    {"relative link out of the root",
     [](const TempFolder& t) {
         t.write("outside/shared/A.PIC", "A");
         makeLink(t, "../outside/shared", "root/pictures");
     },
     true},
    {"link inside the root",
     [](const TempFolder& t) {
         t.write("root/store/pics/A.PIC", "A");
         makeLink(t, "store/pics", "root/PICTURES");
     },
     true},
    {"link to the root's parent",
     [](const TempFolder& t) {
         // Seen from root, .. is the temporary folder itself, so A.PIC has to lie beside root to
         // be found through PICTURES.
         t.write("A.PIC", "A");
         makeLink(t, "..", "root/PICTURES");
     },
     true},
    {"link loop",
     [](const TempFolder& t) {
         // The two links name each other, so following either one never reaches a folder.
         makeLink(t, "LOOP", "root/PICTURES");
         makeLink(t, "PICTURES", "root/LOOP");
     },
     false},
    {"link to itself", [](const TempFolder& t) { makeLink(t, "PICTURES", "root/PICTURES"); },
     false},
    {"dangling link", [](const TempFolder& t) { makeLink(t, "gone", "root/PICTURES"); }, false},
    {"file where the folder should be",
     [](const TempFolder& t) { t.write("root/PICTURES", "not a folder"); }, false},
    {"no folder at all", [](const TempFolder&) {}, false},
};

}  // namespace

TEST(DosLinks, EveryFolderLayoutKeepsTheDosTreeOfNames) {
    for (const Layout& layout : kLayouts) {
        SCOPED_TRACE(layout.name);
        TempFolder t;
        t.write("root/MQ900.CFG", "CFG");
        layout.make(t);
        DosFiles dos(DriveMap{t / "root", {}}, t / "root");

        auto listed = dos.findFirst("*.*", FileAttr::kDirectory);
        bool listedAsFolder = false;
        // A plain file called PICTURES is listed too, but without the directory bit, so it does
        // not count as a folder. The other layouts that cannot be entered must not appear as one
        // either.
        for (; listed; listed = dos.findNext())
            if (listed->name == "PICTURES")
                listedAsFolder = listed->attributes & FileAttr::kDirectory;
        EXPECT_EQ(listedAsFolder, layout.enters);

        DosError entered = dos.changeDirectory("PICTURES");
        EXPECT_EQ(entered, layout.enters ? DosError::None : DosError::PathNotFound);
        EXPECT_EQ(dos.currentDirectory(), layout.enters ? "\\PICTURES" : "\\");
        if (layout.enters) {
            auto found = dos.findFirst("*.PIC", 0);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->name, "A.PIC");
            // Creating a file must work through a link as well, even where the folder it leads to
            // lies outside the drive's root.
            auto h = dos.create("B.PIC");
            ASSERT_TRUE(h);
            EXPECT_EQ(dos.close(*h), DosError::None);
        } else {
            EXPECT_TRUE(dos.lastFault());
        }
        // ".." goes back up the names, to the folder that holds MQ900.CFG.
        EXPECT_EQ(dos.changeDirectory(".."),
                  layout.enters ? DosError::None : DosError::PathNotFound);
        EXPECT_EQ(dos.currentDirectory(), "\\");
        auto cfg = dos.open("MQ900.CFG", OpenMode::Read);
        ASSERT_TRUE(cfg);
        dos.close(*cfg);
        // The second step up would pass the drive's root, so this is refused whether or not
        // PICTURES can be entered.
        EXPECT_EQ(dos.changeDirectory("PICTURES\\..\\.."), DosError::PathNotFound);
    }
}

TEST(DosLinks, AStationFolderReachedThroughALinkIsNamedAsTheLink) {
    TempFolder t;
    t.write("elsewhere/station/MQ900.CFG", "CFG");
    fs::create_directories(t / "root");
    ASSERT_EQ(::symlink((t / "elsewhere/station").c_str(), (t / "root/STATION").c_str()), 0);
    // The start folder is given by the path of the link. Had it been resolved first, it would lie
    // in elsewhere, outside the drive, and could not be named from the drive's root.
    DosFiles dos(DriveMap{t / "root", {}}, t / "root/STATION");
    EXPECT_EQ(dos.currentDirectory(), "\\STATION");
    EXPECT_TRUE(dos.open("MQ900.CFG", OpenMode::Read));
    // Goes to the folder that holds the link, not to elsewhere, which is the parent of the folder
    // the link leads to.
    EXPECT_EQ(dos.changeDirectory(".."), DosError::None);
    EXPECT_EQ(dos.currentDirectory(), "\\");
}
