// The sign directory file: what is read from files of any size, what is written, what is dialled.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "comm/sign_directory.h"
#include "comm_station.h"

namespace gm::comm {
namespace sign_directory_file_test {

using test::directoryImage;
using test::readStationFile;
using test::VirtualStation;

// Pads with blanks, or cuts, to the fixed length before copying, so a test can give a short text
// and still compare the whole entry.
SignNumberEntry entryOf(std::string text) {
    text.resize(kSignNumberLength, ' ');
    SignNumberEntry e;
    std::copy(text.begin(), text.end(), e.begin());
    return e;
}

// Hyphens are dropped, while digits, commas, @ and W are kept. One character outside the accepted
// set before the first blank empties the whole result, so a number is never dialled in part.
TEST(SignDirectoryFile, DialledNumberIsTheTelephoneCharactersUpToTheFirstBlank) {
    struct Case {
        std::string entry, dialled;
    };
    const Case cases[] = {
        {"555-0123", "5550123"},
        {"1-800-555-0199-7", "180055501997"},  // 16 characters, all used
        {"9,555 0123", "9,555"},               // a blank inside ends the number
        {"W9@5550123", "W9@5550123"},
        {"", ""},           // unassigned
        {" 5550123", ""},   // first character blank: unassigned
        {"555\r0123", ""},  // a control byte: never dialled
        {"555;ATH", ""},    // anything else neither
        {"555w", ""},       // only upper-case W is a wait
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(dialableNumber(entryOf(c.entry)), c.dialled);
    }
}

// A file may end inside an entry: the 19-byte case fills entry 1 and three characters of entry 2,
// and the rest must read as blanks.
TEST(SignDirectoryFile, FilesOfAnySizeAreReadAsFarAsTheyGo) {
    struct Case {
        const char* what;
        std::string file;
        std::string first, second, last;
    };
    const std::string full = directoryImage({"555-0101", "555-0102"});
    std::string longer = directoryImage({"555-0101"});
    // Entry 20 starts at byte 19 * 16 = 304 and ends the 320 bytes. The text appended after it
    // must be ignored.
    longer.replace(19 * 16, 16, "555-0120        ");
    longer += "EXTRA BYTES";
    const Case cases[] = {
        {"whole", full, "555-0101", "555-0102", ""},
        {"short, in an entry", "555-0101        555", "555-0101", "555", ""},
        {"long", longer, "555-0101", "", "555-0120"},
        {"empty", "", "", "", ""},
        {"control bytes", std::string("55\x07\x1b", 4), std::string("55\x07\x1b", 4), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualStation s;
        s.writeFile("MQ900.PN", c.file);
        // Something left over from before must not survive a load.
        signDirectory.entry(2) = entryOf("999");
        // Starts as the opposite of the expected result, so the check also proves that the load
        // ran.
        bool loaded = false;
        s.run([&] { loaded = loadSignDirectoryFile(); });
        EXPECT_TRUE(loaded);
        EXPECT_EQ(signDirectory.entry(1), entryOf(c.first));
        EXPECT_EQ(signDirectory.entry(2), entryOf(c.second));
        EXPECT_EQ(signDirectory.entry(20), entryOf(c.last));
    }
}

TEST(SignDirectoryFile, AMissingFileLeavesEveryEntryUnassigned) {
    VirtualStation s;
    // The directory is program-wide and outlives a station. This leftover shows that the load
    // clears the entries even when there is no file to fill them.
    signDirectory.entry(5) = entryOf("555");
    bool loaded = true;
    s.run([&] { loaded = loadSignDirectoryFile(); });
    EXPECT_FALSE(loaded);
    for (int k = 1; k <= 20; ++k) EXPECT_FALSE(entryAssigned(signDirectory.entry(k))) << k;
}

TEST(SignDirectoryFile, SaveWritesThe320BytesAndAFailedOneKeepsTheOldFile) {
    VirtualStation s;
    // Starts from an empty directory, since entries left by an earlier test would otherwise be
    // saved with these.
    signDirectory = SignDirectory{};
    signDirectory.entry(1) = entryOf("555-0101");
    signDirectory.entry(20) = entryOf("1-800-555-0199-7");
    SignDirectorySaveResult first, second;
    s.run([&] { first = saveSignDirectory(); });
    ASSERT_TRUE(first.ok());
    const std::string written = readStationFile(s, "MQ900.PN");
    // Only the first and last entries are set, so the comparison checks both ends of the file and
    // the blanks between them.
    EXPECT_EQ(written, directoryImage({"555-0101"}).replace(19 * 16, 16, "1-800-555-0199-7"));

    // Made read-only after the first save, so the second fails over a file with known contents.
    ASSERT_EQ(::chmod((s.folder() / "MQ900.PN").c_str(), 0444), 0);
    signDirectory.entry(1) = entryOf("777");
    s.run([&] { second = saveSignDirectory(); });
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.error, platform::DosError::AccessDenied);
    // The old bytes must still be there, so a failing save may not empty the file before it finds
    // that it can't write.
    EXPECT_EQ(readStationFile(s, "MQ900.PN"), written);
}

}  // namespace sign_directory_file_test
}  // namespace gm::comm
