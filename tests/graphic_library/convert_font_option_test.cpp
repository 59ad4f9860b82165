// The program with --convert-font: a console font and our BDF font written as .FNT files.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "../platform/temp_folder.h"
#include "graphic_library/font_file.h"

namespace gm::graphics::library {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector and no error, so a missing output shows up as
// a failed comparison or a font fault in the caller.
std::vector<std::uint8_t> bytesOf(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The program's exit status; its standard error goes to `errFile` when one is given.
int convert(const std::string& args, const fs::path& errFile = "/dev/null") {
    // The arguments reach the shell unquoted, so paths passed in must hold no spaces or shell
    // characters. Standard input comes from /dev/null, so a program that tried to read it would
    // get end of file and not hang the test.
    const std::string cmd = std::string(GM_BINARY_DIR) + "/app/glowmarquee " + args +
                            " >/dev/null 2>" + errFile.string() + " </dev/null";
    const int rc = std::system(cmd.c_str());
    // std::system gives a wait status, not the exit code, so it has to be unpacked. A program
    // ended by a signal yields -1, which matches none of the statuses the tests expect.
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

TEST(ConvertFontOption, WritesAFntTheFontScreenReads) {
    TempFolder dir;
    const fs::path out = dir / "LAT1-16.FNT";
    ASSERT_EQ(convert("--convert-font=" + std::string(GM_CONSOLE_FONTS) +
                      "/lat1-16.psf.gz --output=" + out.string()),
              0);
    std::optional<LoadedFont> font;
    ASSERT_EQ(LoadedFont::read(bytesOf(out), font), FontFault::None);
    EXPECT_EQ(font->height(), 16);

    const fs::path bdf = std::string(GM_SOURCE_DIR) + "/tests/graphic_library/fixtures/tiny.bdf";
    // The second conversion goes to the same path. The height changing from 16 to 9 proves that
    // the old file was replaced and not kept or appended to.
    ASSERT_EQ(convert("--convert-font=" + bdf.string() + " --output=" + out.string()), 0)
        << "replacing it";
    ASSERT_EQ(LoadedFont::read(bytesOf(out), font), FontFault::None);
    EXPECT_EQ(font->height(), 9);
}

TEST(ConvertFontOption, AFontThatCannotBeConvertedLeavesTheOldFile) {
    TempFolder dir;
    const fs::path out = dir / "OLD.FNT";
    // The unnamed streams are destroyed at the end of their statements, which flushes and closes
    // the files before the program is started.
    std::ofstream(out) << "old";
    std::ofstream(dir / "junk.bdf") << "STARTFONT 2.1\nCHARS 0\nENDFONT\n";
    EXPECT_EQ(
        convert("--convert-font=" + (dir / "junk.bdf").string() + " --output=" + out.string()), 1);
    EXPECT_EQ(
        convert("--convert-font=" + (dir / "missing.psf").string() + " --output=" + out.string()),
        1);
    // Status 2 marks a command line that lacks an option, as against 1 for a conversion that was
    // tried and failed.
    EXPECT_EQ(convert("--convert-font=" + (dir / "junk.bdf").string()), 2) << "no --output";
    EXPECT_EQ(bytesOf(out), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
    // The two entries are OLD.FNT and junk.bdf; missing.psf was never made. A third entry would be
    // something the program left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2)
        << "no temporary file left";
}

// A font the host cannot read is named with the host's reason.
TEST(ConvertFontOption, AFontThatCannotBeReadSaysWhy) {
    TempFolder dir;
    fs::create_directories(dir / "folder.psf");
    const struct {
        std::string in;
        const char* why;
    } cases[] = {{(dir / "missing.psf").string(), "No such file or directory"},
                 {(dir / "folder.psf").string(), "Is a directory"}};
    for (const auto& c : cases) {
        // The shell truncates err.txt on each run, so the text searched below comes from this case
        // alone.
        EXPECT_EQ(convert("--convert-font=" + c.in + " --output=" + (dir / "OUT.FNT").string(),
                          dir / "err.txt"),
                  1)
            << c.in;
        const std::vector<std::uint8_t> err = bytesOf(dir / "err.txt");
        EXPECT_NE(std::string(err.begin(), err.end()).find(c.why), std::string::npos)
            << std::string(err.begin(), err.end());
    }
}

}  // namespace
}  // namespace gm::graphics::library
