// Which host spelling a DOS name means when a folder holds several: the exact upper-case one, else
// the exact lower-case one, else the first of the others in byte order; the same entry whether it
// is opened, listed or gone into, whatever order the host lists the folder in.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "platform/dos_files.h"
#include "temp_folder.h"

using namespace gm::platform;
namespace fs = std::filesystem;

namespace {

struct Case {
    std::vector<std::string> spellings;  // host names of HELLO.MSG / PICTURES
    std::string seen;                    // the one DOS sees
};

const Case kCases[] = {
    {{"HELLO.MSG", "hello.msg", "Hello.msg"}, "HELLO.MSG"},
    {{"hello.msg", "Hello.msg", "hELLO.MSG"}, "hello.msg"},
    {{"hELLO.MSG", "HeLLo.msg", "Hello.msg"}, "HeLLo.msg"},
    {{"hello.MSG", "HELLO.msg"}, "HELLO.msg"},
    {{"hellO.msg", "helLo.msg", "heLlo.msg", "hEllo.msg", "Hello.msg", "HEllo.msg", "HELlo.msg",
      "HELLo.msg"},
     "HELLo.msg"},
};

// What the host lists first is up to its file system: the order entries were made in (tmpfs,
// each case is made in both orders), or an order of hashes (ext4, where the case of eight
// spellings leaves a right answer by chance unlikely).
std::vector<std::vector<std::string>> bothOrders(std::vector<std::string> names) {
    std::vector<std::string> reversed(names.rbegin(), names.rend());
    return {std::move(names), std::move(reversed)};
}

// The content of the file DOS opens by `name`.
std::string contentOf(DosFiles& d, std::string_view name) {
    auto h = d.open(name, OpenMode::Read);
    if (!h) return "<not opened>";
    std::string out(100, '\0');
    auto n = d.read(*h, {reinterpret_cast<std::uint8_t*>(out.data()), out.size()});
    d.close(*h);
    out.resize(n ? *n : 0);
    return out;
}

}  // namespace

TEST(DosSpellings, AFileIsTheSameEntryOpenedAndListed) {
    for (const Case& c : kCases) {
        for (const auto& order : bothOrders(c.spellings)) {
            SCOPED_TRACE(testing::Message()
                         << c.seen << " among spellings made from " << order.front());
            TempFolder t;
            // Each spelling holds its own name and a length of its own, so that the size the
            // listing gives tells its choice too.
            auto madeFor = [&](const std::string& name) {
                auto at = std::find(c.spellings.begin(), c.spellings.end(), name);
                return name + std::string(at - c.spellings.begin(), '+');
            };
            for (const auto& name : order) t.write(name, madeFor(name));
            const std::string content = madeFor(c.seen);
            DosFiles dos(DriveMap{t.path(), {}}, t.path());
            EXPECT_EQ(contentOf(dos, "HELLO.MSG"), content);
            EXPECT_EQ(contentOf(dos, "hello.msg"), content);
            EXPECT_EQ(dos.hostPath("HELLO.MSG").value(), t / c.seen);
            auto found = dos.findFirst("*.MSG", 0);
            ASSERT_TRUE(found);
            EXPECT_EQ(found->name, "HELLO.MSG");
            EXPECT_EQ(found->size, content.size());
            EXPECT_EQ(dos.findNext().error(), DosError::NoMoreFiles);
        }
    }
}

TEST(DosSpellings, AFolderIsTheSameEntryGoneIntoAndListed) {
    for (const Case& c : kCases) {
        auto folderName = [](const std::string& s) { return s.substr(0, s.find('.')); };
        for (const auto& order : bothOrders(c.spellings)) {
            SCOPED_TRACE(testing::Message()
                         << c.seen << " among spellings made from " << order.front());
            TempFolder t;
            for (const auto& name : order) t.write(folderName(name) + "/" + name, name);
            DosFiles dos(DriveMap{t.path(), {}}, t.path());
            // Opened through the folder by path, listed, and opened from inside it.
            EXPECT_EQ(contentOf(dos, "HELLO\\HELLO.MSG"), c.seen);
            auto listed = dos.findFirst("*.*", FileAttr::kDirectory);
            ASSERT_TRUE(listed);
            EXPECT_EQ(listed->name, "HELLO");
            EXPECT_EQ(dos.findNext().error(), DosError::NoMoreFiles);
            ASSERT_EQ(dos.changeDirectory("hello"), DosError::None);
            auto inside = dos.findFirst("*.*", 0);
            ASSERT_TRUE(inside);
            EXPECT_EQ(contentOf(dos, inside->name), c.seen);
            EXPECT_EQ(dos.hostPath("HELLO.MSG").value(), t / folderName(c.seen) / c.seen);
        }
    }
}

TEST(DosSpellings, AnExactSpellingThatLeadsNowhereStillWins) {
    // A link to nothing named in upper case hides the lower-case file: DOS sees one HELLO.MSG,
    // which is not there to open, and lists nothing.
    TempFolder t;
    t.write("hello.msg", "LOWER");
    ASSERT_EQ(::symlink("gone", (t / "HELLO.MSG").c_str()), 0);
    DosFiles dos(DriveMap{t.path(), {}}, t.path());
    EXPECT_EQ(dos.open("HELLO.MSG", OpenMode::Read).error(), DosError::FileNotFound);
    EXPECT_EQ(dos.hostPath("HELLO.MSG").value(), t / "HELLO.MSG");
    EXPECT_EQ(dos.findFirst("*.MSG", 0).error(), DosError::NoMoreFiles);
}
