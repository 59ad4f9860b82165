/*
 * Runs DosFiles over real files in a temporary folder and checks both sides: the error codes,
 * listings and stamps a DOS program gets, and the bytes, modes and leftover files on the host. The
 * tests share a fixture whose current directory is \STATION, with a second folder as drive B. What
 * is written through create goes to a temporary file that takes the old file's place at close, so
 * tests of a failed save inject the fault before close and then look for the old content. Two
 * tests fork a child, one to be killed while writing and one to run under a file size limit.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/dos_files.h"
#include "test_support/temp_folder.h"

using gm::test::TempFolder;

using namespace gm::platform;
namespace fs = std::filesystem;

namespace {

// The result only points into s. A literal passed here makes a temporary string that lives to the
// end of the calling statement, so use the span within that statement and do not keep it.
std::span<const std::uint8_t> bytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// A refused read and the end of the file both end the loop, so an error shows only as missing
// text.
std::string readAll(DosFiles& d, std::uint16_t h) {
    std::string out;
    std::uint8_t buf[64];
    for (;;) {
        auto n = d.read(h, buf);
        if (!n || *n == 0) break;
        out.append(reinterpret_cast<char*>(buf), *n);
    }
    return out;
}

struct DosFilesTest : testing::Test {
    // Declared before dos and so destroyed after it: the DosFiles object is gone before its
    // folder's owner is.
    TempFolder root;
    std::unique_ptr<DosFiles> dos;
    void SetUp() override {
        fs::create_directories(root / "station");
        fs::create_directories(root / "floppy");
        DriveMap drives{root.path(), {{'B', root / "floppy"}}};
        dos = std::make_unique<DosFiles>(drives, root / "station");
    }
};

}  // namespace

TEST_F(DosFilesTest, NamesAreFoundWithoutRegardToCase) {
    root.write("station/message/hello.msg", "HI");
    // The program's path is in capitals and the host's in lower case, so each part, folder as well
    // as file, has to be matched without regard to case. The search below gives the name back in
    // capitals.
    auto h = dos->open(".\\MESSAGE\\HELLO.MSG", OpenMode::Read);
    ASSERT_TRUE(h) << dosErrorCode(h.error());
    EXPECT_EQ(readAll(*dos, *h), "HI");
    EXPECT_EQ(dos->close(*h), DosError::None);
    auto found = dos->findFirst("message\\*.MSG", 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "HELLO.MSG");
    EXPECT_EQ(found->size, 2u);
    EXPECT_EQ(dos->findNext().error(), DosError::NoMoreFiles);
}

TEST_F(DosFilesTest, CurrentDirectoryAndChangeDirectoryStayInsideTheDrive) {
    EXPECT_EQ(dos->currentDirectory(), "\\STATION");
    fs::create_directories(root / "station/Pictures");
    EXPECT_EQ(dos->changeDirectory("pictures"), DosError::None);
    EXPECT_EQ(dos->currentDirectory(), "\\STATION\\PICTURES");
    EXPECT_EQ(dos->changeDirectory(".."), DosError::None);
    // From \STATION the second step up would pass the drive's root. A refused change must leave
    // the current directory as it was, which is checked after the three refusals.
    EXPECT_EQ(dos->changeDirectory("..\\.."), DosError::PathNotFound);
    EXPECT_EQ(dos->changeDirectory("\\..\\etc"), DosError::PathNotFound);
    EXPECT_EQ(dos->changeDirectory("NOSUCH"), DosError::PathNotFound);
    EXPECT_EQ(dos->currentDirectory(), "\\STATION");
    EXPECT_EQ(dos->changeDirectory("\\"), DosError::None);
    EXPECT_EQ(dos->currentDirectory(), "\\");
}

TEST_F(DosFilesTest, DrivesMapToTheirFolders) {
    root.write("floppy/lib.grf", "G");
    root.write("pswd.gmq", "P");
    auto h = dos->open("B:\\LIB.GRF", OpenMode::Read);
    ASSERT_TRUE(h);
    dos->close(*h);
    auto root_ = dos->open("\\PSWD.GMQ", OpenMode::Read);
    ASSERT_TRUE(root_);
    dos->close(*root_);
    EXPECT_EQ(dos->open("Q:\\X", OpenMode::Read).error(), DosError::InvalidDrive);
    // Without a backslash after the colon the path starts from B's own current directory, here its
    // root. The step up would reach the folder that really holds pswd.gmq, so the refusal is about
    // leaving the drive and not about a missing file.
    EXPECT_EQ(dos->open("B:..\\pswd.gmq", OpenMode::Read).error(), DosError::PathNotFound);
}

TEST_F(DosFilesTest, ErrorCodesAreThoseOfDos) {
    // A missing last part is FileNotFound, while a missing folder on the way to it is
    // PathNotFound. A new name that DOS cannot have, such as one with a space, counts as a bad
    // path.
    EXPECT_EQ(dos->open("MISSING.MSG", OpenMode::Read).error(), DosError::FileNotFound);
    EXPECT_EQ(dos->open("NODIR\\X.MSG", OpenMode::Read).error(), DosError::PathNotFound);
    EXPECT_EQ(dos->create("BAD NAME.MSG").error(), DosError::PathNotFound);
    EXPECT_EQ(dos->remove("MISSING.MSG"), DosError::FileNotFound);
    EXPECT_EQ(dos->findFirst("*.XYZ", 0).error(), DosError::NoMoreFiles);
    EXPECT_EQ(dos->close(42), DosError::InvalidHandle);
    // Fifteen files may be open at once (handles 5-19).
    root.write("station/a.txt", "a");
    std::vector<std::uint16_t> open;
    // Every open takes a handle of its own, even for the same file, so fifteen opens of A.TXT use
    // up the table and the sixteenth is refused.
    for (int i = 0; i < 15; ++i) {
        auto h = dos->open("A.TXT", OpenMode::Read);
        ASSERT_TRUE(h);
        open.push_back(*h);
    }
    EXPECT_EQ(dos->open("A.TXT", OpenMode::Read).error(), DosError::TooManyOpenFiles);
    for (auto h : open) dos->close(h);
}

TEST_F(DosFilesTest, CreateReplacesOnlyWhenClosed) {
    root.write("station/rec.msg", "OLD");
    auto h = dos->create("REC.MSG");
    ASSERT_TRUE(h);
    ASSERT_TRUE(dos->write(*h, bytes("NEW CONTENT")));
    EXPECT_EQ(root.read("station/rec.msg"), "OLD");  // a reader meanwhile sees the old file
    EXPECT_EQ(dos->close(*h), DosError::None);
    EXPECT_EQ(root.read("station/rec.msg"), "NEW CONTENT");
    // No temporary file left behind, and the DOS listing shows one file.
    int files = 0;
    // Counted through the host and not through a DOS search, so that a leftover temporary file
    // shows whatever its name is.
    for (auto& e : fs::directory_iterator(root / "station")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(DosFilesTest, ACrashBetweenWriteAndReplaceLeavesTheOldFileWhole) {
    root.write("station/rec.msg", "OLD RECORD");
    // Makes close stop short of putting the new file in place, as if the program had died at that
    // point with its data already written.
    dos->simulateCrashBeforeCommit = true;
    auto h = dos->create("REC.MSG");
    ASSERT_TRUE(dos->write(*h, bytes("HALF")));
    dos->close(*h);
    EXPECT_EQ(root.read("station/rec.msg"), "OLD RECORD");

    // And a process really killed in the middle of writing.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child works through its own DosFiles. SIGKILL cannot be caught and runs no
        // destructors, so nothing gets the chance to finish the save or tidy up.
        DosFiles d(DriveMap{root.path(), {}}, root / "station");
        auto c = d.create("REC.MSG");
        d.write(*c, bytes("PARTIAL"));
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(root.read("station/rec.msg"), "OLD RECORD");
    // Whatever the killed child left on the host must not show in a DOS search: REC.MSG is the one
    // file found.
    auto again = dos->findFirst("*.*", 0);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->name, "REC.MSG");
    EXPECT_EQ(dos->findNext().error(), DosError::NoMoreFiles);
}

TEST_F(DosFilesTest, ReadOnlyFilesAndFoldersRefuseWritesForEveryUser) {
    root.write("station/locked.cfg", "KEEP");
    ASSERT_EQ(dos->setAttributes("LOCKED.CFG", FileAttr::kReadOnly), DosError::None);
    EXPECT_EQ(*dos->attributes("LOCKED.CFG") & FileAttr::kReadOnly, FileAttr::kReadOnly);
    EXPECT_EQ(dos->create("LOCKED.CFG").error(), DosError::AccessDenied);
    EXPECT_EQ(dos->open("LOCKED.CFG", OpenMode::Write).error(), DosError::AccessDenied);
    EXPECT_EQ(dos->remove("LOCKED.CFG"), DosError::AccessDenied);
    EXPECT_TRUE(dos->open("LOCKED.CFG", OpenMode::Read));
    EXPECT_EQ(root.read("station/locked.cfg"), "KEEP");

    fs::create_directories(root / "station/ro");
    root.write("station/ro/old.msg", "OLD");
    ::chmod((root / "station/ro").c_str(), 0555);
    // The host itself refuses this to an ordinary user, but lets the superuser write despite the
    // mode, so under that account the refusal has to come from DosFiles.
    EXPECT_EQ(dos->create("RO\\NEW.MSG").error(), DosError::AccessDenied);
    // An existing file cannot be replaced here either, since its replacement starts as a new file
    // in the same folder.
    EXPECT_EQ(dos->create("RO\\OLD.MSG").error(), DosError::AccessDenied);
    EXPECT_EQ(root.read("station/ro/old.msg"), "OLD");
}

TEST_F(DosFilesTest, HiddenFilesAreListedOnlyWhenAskedAndStayHidden) {
    auto h = dos->create("\\PSWD.GMQ", FileAttr::kHidden | FileAttr::kReadOnly);
    ASSERT_TRUE(h);
    dos->write(*h, bytes("SECRET"));
    dos->close(*h);
    EXPECT_FALSE(dos->findFirst("\\*.GMQ", 0));
    auto found = dos->findFirst("\\*.GMQ", FileAttr::kHidden);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->attributes & (FileAttr::kHidden | FileAttr::kReadOnly),
              FileAttr::kHidden | FileAttr::kReadOnly);
    // Made hidden later, a file that others could read becomes the owner's alone.
    root.write("station/plain.gmq", "PLAIN");
    ::chmod((root / "station/plain.gmq").c_str(), 0644);
    ASSERT_EQ(dos->setAttributes("PLAIN.GMQ", FileAttr::kHidden | FileAttr::kReadOnly),
              DosError::None);
    struct stat st {};
    ASSERT_EQ(::stat((root / "station/plain.gmq").c_str(), &st), 0);
    // Hidden takes away the rights of group and others (0644 to 0600), and read-only then takes
    // the owner's right to write (0600 to 0400).
    EXPECT_EQ(st.st_mode & 0777, 0400u);
    // A later run sees the same attributes.
    DosFiles later(DriveMap{root.path(), {}}, root / "station");
    EXPECT_EQ(*later.attributes("\\PSWD.GMQ") & FileAttr::kHidden, FileAttr::kHidden);
    EXPECT_EQ(later.create("\\PSWD.GMQ").error(), DosError::AccessDenied);
}

TEST_F(DosFilesTest, RenameNeverReplacesAndKeepsTheContent) {
    root.write("station/a.msg", "A");
    root.write("station/b.msg", "B");
    EXPECT_EQ(dos->rename("A.MSG", "B.MSG"), DosError::AccessDenied);
    EXPECT_EQ(dos->rename("A.MSG", "C.MSG"), DosError::None);
    // The renamed file has the capitals the program gave, not the lower case of the old host name.
    EXPECT_EQ(root.read("station/C.MSG"), "A");
    EXPECT_EQ(dos->rename("MISSING.MSG", "D.MSG"), DosError::FileNotFound);
}

TEST_F(DosFilesTest, StampsFollowTheStationClock) {
    std::int64_t station = 1797931817;  // 2026-12-22 09:30:17
    // The lambda refers to a local variable of this test, so nothing may ask for the time once the
    // body has returned.
    dos->stationNow = [&] { return station; };
    auto h = dos->create("STAMP.MSG");
    dos->write(*h, bytes("x"));
    dos->close(*h);
    auto found = dos->findFirst("STAMP.MSG", 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->stamp, packStamp(station));
    // A stamp the program sets explicitly is kept.
    auto h2 = dos->open("STAMP.MSG", OpenMode::ReadWrite);
    // The packed DOS form: the hour sits above bit 11, so the time is 08:00:00, and the date is
    // year 1980 + 40, month 3, day 4.
    FileStamp set{static_cast<std::uint16_t>(8 << 11),
                  static_cast<std::uint16_t>((40 << 9) | (3 << 5) | 4)};
    // Set while the file is still open; close must not put the station's time over it.
    dos->setFileStamp(*h2, set);
    dos->close(*h2);
    EXPECT_EQ(dos->findFirst("STAMP.MSG", 0)->stamp, set);
}

TEST_F(DosFilesTest, SeekReadWriteInPlace) {
    root.write("station/data.bin", "0123456789");
    auto h = dos->open("DATA.BIN", OpenMode::ReadWrite);
    ASSERT_TRUE(h);
    EXPECT_EQ(*dos->seek(*h, 4, SeekFrom::Start), 4u);
    dos->write(*h, bytes("AB"));
    // Overwriting two bytes in the middle leaves the size at 10, so one before the end is 9.
    EXPECT_EQ(*dos->seek(*h, -1, SeekFrom::End), 9u);
    dos->close(*h);
    EXPECT_EQ(root.read("station/data.bin"), "0123AB6789");
    // Handles are given out from 5 up, and the close above has made the first one free again.
    EXPECT_EQ(dos->open("DATA.BIN", OpenMode::Read).value(), 5);
}

TEST_F(DosFilesTest, AFailedWriteNeverReplacesTheOldFile) {
    root.write("station/mq900.cfg", "OLD CONFIGURATION");
    auto h = dos->create("MQ900.CFG");
    ASSERT_TRUE(h);
    ASSERT_TRUE(dos->write(*h, bytes("NEW")));
    // Set after one good write, so the temporary file already holds part of the new content when
    // the next write fails.
    dos->simulateWriteFailure = true;
    EXPECT_EQ(dos->write(*h, bytes(" AND MORE")).error(), DosError::WriteFault);
    // One failed write spoils the whole save: close reports the fault, puts nothing in place of
    // the old file, and still frees the handle, as the open file count shows.
    EXPECT_EQ(dos->close(*h), DosError::WriteFault);
    EXPECT_EQ(root.read("station/mq900.cfg"), "OLD CONFIGURATION");
    int files = 0;
    for (auto& e : fs::directory_iterator(root / "station")) files += e.is_regular_file();
    EXPECT_EQ(files, 1);  // the temporary file is gone too
    EXPECT_EQ(dos->openFileCount(), 0);
}

TEST_F(DosFilesTest, AnAbandonedCreateLeavesTheOldFile) {
    root.write("station/rec.msg", "OLD");
    auto h = dos->create("REC.MSG");
    dos->write(*h, bytes("NE"));
    // Gives up the handle without the replacement that close would make.
    EXPECT_EQ(dos->abandon(*h), DosError::None);
    EXPECT_EQ(root.read("station/rec.msg"), "OLD");
    EXPECT_EQ(dos->openFileCount(), 0);
}

TEST_F(DosFilesTest, TheAttributeListIsSavedWholeOrNotAtAll) {
    // Thirty hidden files, then a change of attributes where the disk takes only 64 bytes more.
    for (int i = 0; i < 30; ++i) {
        std::string name = "F" + std::to_string(i) + ".MSG";
        root.write("station/" + name, "x");
        ASSERT_EQ(dos->setAttributes(name, FileAttr::kHidden), DosError::None);
    }
    const std::string before = root.read("station/.dosattr");
    root.write("station/NEW.MSG", "x");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // The limit is on the size of any file the process writes, and the thirty rows alone take
        // 290 bytes (10 of 9 and 20 of 10), so a rewritten list cannot fit. With SIGXFSZ ignored
        // the write fails with EFBIG instead of ending the process. A lowered hard limit cannot be
        // raised again by an ordinary user, hence the child.
        rlimit limit{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        DosFiles d(DriveMap{root.path(), {}}, root / "station");
        DosError e = d.setAttributes("NEW.MSG", FileAttr::kHidden);
        bool named = d.lastFault() && d.lastFault()->error == EFBIG;
        // Ends the child at once, without returning into the test framework or destroying its copy
        // of the fixture, whose folder the parent still needs. The exit status carries the
        // verdict.
        _exit(e == DosError::WriteFault && named ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(root.read("station/.dosattr"), before);
    EXPECT_EQ(*dos->attributes("F29.MSG") & FileAttr::kHidden, FileAttr::kHidden);
    EXPECT_FALSE(fs::exists(root / "station/.~.dosattr.tmp"));
    // Every line of the list kept through a save that works.
    ASSERT_EQ(dos->setAttributes("NEW.MSG", FileAttr::kHidden), DosError::None);
    // The new row goes after the old ones, which must stay byte for byte as they were.
    EXPECT_EQ(root.read("station/.dosattr"), before + "NEW.MSG 2\n");
}

TEST_F(DosFilesTest, AFailureNamesTheFileAndTheHostsReason) {
    root.write("station/mq900.cfg", "OLD");
    auto h = dos->create("MQ900.CFG");
    dos->write(*h, bytes("NEW"));
    // The write has already succeeded here, so close is the first call that can report this error,
    // and it must do so before the old file is replaced.
    dos->simulateSyncError = EIO;
    EXPECT_EQ(dos->close(*h), DosError::WriteFault);
    ASSERT_TRUE(dos->lastFault());
    EXPECT_EQ(dos->lastFault()->error, EIO);
    // The fault names the file the program meant, in the host's spelling, and not the temporary
    // file that was being written.
    EXPECT_EQ(dos->lastFault()->path, (root / "station/mq900.cfg").string());
    EXPECT_EQ(root.read("station/mq900.cfg"), "OLD");

    fs::create_directories(root / "station/folder.cfg");
    EXPECT_EQ(dos->create("FOLDER.CFG").error(), DosError::AccessDenied);
    // The program gets only the DOS code; the host's more exact reason is kept beside it.
    EXPECT_EQ(dos->lastFault()->error, EISDIR);

    EXPECT_EQ(dos->open("NODIR\\X.MSG", OpenMode::Read).error(), DosError::PathNotFound);
    EXPECT_EQ(dos->lastFault()->error, ENOENT);
    // The path stops at the part that failed, the missing folder, and keeps the program's spelling
    // because no host name matched it.
    EXPECT_EQ(dos->lastFault()->path, (root / "station/NODIR").string());
}
