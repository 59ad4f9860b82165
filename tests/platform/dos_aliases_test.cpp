// Short DOS aliases of host names that are not 8.3.

#include <gtest/gtest.h>

#include "platform/dos_files.h"
#include "temp_folder.h"

using namespace gm::platform;
namespace fs = std::filesystem;

namespace {

// Reads in pieces of 64 bytes until a read gives none. A read error ends the loop the same way, so
// it shows as text that is too short.
std::string readAliased(DosFiles& d, std::uint16_t h) {
    std::string out;
    std::uint8_t buf[64];
    for (auto n = d.read(h, buf); n && *n > 0; n = d.read(h, buf))
        out.append(reinterpret_cast<char*>(buf), *n);
    return out;
}

// findNext takes no argument, so d itself holds the search under way. The names keep the order in
// which d gives them, and the callers compare that order too.
std::vector<std::string> dosListing(DosFiles& d, std::string_view pattern, std::uint8_t mask = 0) {
    std::vector<std::string> names;
    for (auto f = d.findFirst(pattern, mask); f; f = d.findNext()) names.push_back(f->name);
    return names;
}

}  // namespace

TEST(ShortAliases, NamesAreShortenedAsDosShowsThem) {
    struct Case {
        std::vector<std::string> hosts;
        // Aliases already in use, which the numbering has to skip: with LAT15-~1.PSF taken, the
        // same host name gets ~2.
        std::set<std::string> taken;
        std::vector<std::string> aliases;  // in byte order of the host names
    };
    // The rows show the rules: spaces are dropped, each byte DOS does not allow becomes an
    // underscore (the two bytes of an accented letter give two), and the name is cut to six
    // characters before ~1. The extension is what follows the first dot, not the last, cut to
    // three, so a.b.c.d gives A~1.B.
    const Case cases[] = {
        {{"Lat15-Fixed16.psf.gz"}, {}, {"LAT15-~1.PSF"}},
        {{"L16.psf.gz"}, {}, {"L16~1.PSF"}},
        {{"Lat15-Fixed18.psf.gz", "Lat15-Fixed16.psf.gz"}, {}, {"LAT15-~1.PSF", "LAT15-~2.PSF"}},
        {{"Lat15-Fixed16.psf.gz"}, {"LAT15-~1.PSF"}, {"LAT15-~2.PSF"}},
        {{"my long file.text"}, {}, {"MYLONG~1.TEX"}},
        {{"+weird[1].x"}, {}, {"_WEIRD~1.X"}},
        {{"na\xc3\xafve.txt"}, {}, {"NA__VE~1.TXT"}},
        {{"noextension_at_all"}, {}, {"NOEXTE~1"}},
        {{"a.b.c.d"}, {}, {"A~1.B"}},
        {{"..."}, {}, {"_~1"}},
    };
    for (const Case& c : cases) {
        auto got = shortAliases(c.hosts, c.taken);
        std::vector<std::string> aliases;
        for (auto& [host, alias] : got) aliases.push_back(alias);
        EXPECT_EQ(aliases, c.aliases) << c.hosts.front();
    }
    // The tenth of a kind gives up a character of the name for its number.
    std::vector<std::string> many;
    // All ten shorten to LONGNA, so they compete for one alias; five letters and ~10 then fill the
    // eight places.
    for (int i = 0; i < 10; ++i) many.push_back("longname" + std::to_string(i) + "x.txt");
    EXPECT_EQ(shortAliases(many, {}).back().second, "LONGN~10.TXT");
}

TEST(ShortAliases, EveryListingOfTheDosLayerShowsThemAndTheyOpen) {
    TempFolder t;
    t.write("b/Lat15-Fixed16.psf.gz", "LAT");
    t.write("b/L16.psf.gz", "L16");
    t.write("b/FONT.FNT", "FNT");
    t.write("b/.hidden-host-file", "x");
    t.write("root/My Pictures/Skyline Night.pic", "SKY");
    DosFiles dos(DriveMap{t / "root", {{'B', t / "b"}}}, t / "root");

    // The pattern is matched against the alias: both host names end in .gz, yet *.PSF finds them.
    EXPECT_EQ(dosListing(dos, "B:\\*.PSF"),
              (std::vector<std::string>{"L16~1.PSF", "LAT15-~1.PSF"}));
    // The host file whose name starts with a dot is left out, and a name that is already 8.3 keeps
    // its own form without a number.
    EXPECT_EQ(dosListing(dos, "B:\\*.*"),
              (std::vector<std::string>{"FONT.FNT", "L16~1.PSF", "LAT15-~1.PSF"}));
    auto h = dos.open("B:\\lat15-~1.psf", OpenMode::Read);
    ASSERT_TRUE(h);
    EXPECT_EQ(readAliased(dos, *h), "LAT");
    dos.close(*h);

    // Folders too, and the same aliases in a later run.
    EXPECT_EQ(dosListing(dos, "*.*", FileAttr::kDirectory), std::vector<std::string>{"MYPICT~1"});
    ASSERT_EQ(dos.changeDirectory("MYPICT~1"), DosError::None);
    EXPECT_EQ(dos.currentDirectory(), "\\MYPICT~1");
    EXPECT_EQ(dosListing(dos, "*.PIC"), std::vector<std::string>{"SKYLIN~1.PIC"});
    // Starts in the folder by its long host path and must still report the alias as its current
    // directory.
    DosFiles later(DriveMap{t / "root", {{'B', t / "b"}}}, t / "root/My Pictures");
    EXPECT_EQ(later.currentDirectory(), "\\MYPICT~1");
    EXPECT_EQ(dosListing(later, "B:\\*.PSF"), dosListing(dos, "B:\\*.PSF"));

    // Attributes and a save through an alias land on the host file of the long name.
    ASSERT_EQ(dos.setAttributes("SKYLIN~1.PIC", FileAttr::kHidden), DosError::None);
    EXPECT_TRUE(dosListing(dos, "*.PIC").empty());
    EXPECT_EQ(dosListing(dos, "*.PIC", FileAttr::kHidden),
              std::vector<std::string>{"SKYLIN~1.PIC"});
    ASSERT_EQ(dos.setAttributes("SKYLIN~1.PIC", 0), DosError::None);
    // The alias has to lead back to the existing long name; otherwise the save would make a second
    // host file called SKYLIN~1.PIC. The new text is on the host only after close.
    auto w = dos.create("SKYLIN~1.PIC");
    ASSERT_TRUE(w);
    std::string text = "NEW";
    dos.write(*w, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    EXPECT_EQ(dos.close(*w), DosError::None);
    EXPECT_EQ(t.read("root/My Pictures/Skyline Night.pic"), "NEW");
}
