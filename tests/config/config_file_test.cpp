// Reading and writing .\MQ900.CFG through the DOS file services.

#include "config/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "platform/pc.h"
#include "station_folder.h"

namespace gm::config {
namespace {

using testing::StationFolder;

// Tests the reading and writing of the configuration file in a temporary station folder, with a
// machine object held alive while the DOS file services are in use. Reading lays the file's bytes
// over the record passed in, so a missing, short or empty file leaves some or all of it as it was.
// Writing replaces the whole file or refuses and leaves the old one intact. Records are compared
// through their encoded images, which covers all the stored bytes at once, and several tests also
// check that no file stays open.
std::vector<std::uint8_t> imageOf(const ConfigRecord& r) {
    auto image = encodeConfig(r);
    return {image.begin(), image.end()};
}

// The fields from signLength down to the divisor are given values of their own, several of them
// known to differ from the defaults: mode 'N' against 'M', model '6' against '3', link 'S' against
// 'T'. A field that was not read therefore shows up.
ConfigRecord sampleRecord() {
    ConfigRecord r;
    r.salesOrder = {'S', 'O', '-', '0', '4', '2'};
    r.customer[1].fill('C');
    r.installer[2].fill('I');
    r.signLength = 192;
    r.lineCount = 1;
    r.displayMode = 'N';
    r.signModel = '6';
    r.linkKind = 'S';
    r.portBase = 0x2F8;
    r.linkDivisor = 0x0C;
    return r;
}

TEST(ConfigFile, MissingFileLeavesTheRecord) {
    StationFolder folder;
    auto m = folder.machine();
    ConfigRecord r = sampleRecord();
    EXPECT_FALSE(readConfigFile(r));
    EXPECT_EQ(encodeConfig(r), encodeConfig(sampleRecord()));
    EXPECT_EQ(m->files().openFileCount(), 0);
}

TEST(ConfigFile, ReadsTheWholeRecordWhateverTheNameCase) {
    StationFolder folder;
    folder.writeFile("mq900.cfg", imageOf(sampleRecord()));
    auto m = folder.machine();
    ConfigRecord r;
    ASSERT_TRUE(readConfigFile(r));
    EXPECT_EQ(encodeConfig(r), encodeConfig(sampleRecord()));
    EXPECT_EQ(m->files().openFileCount(), 0);
}

TEST(ConfigFile, ShortFileOverwritesOnlyTheBytesItHolds) {
    StationFolder folder;
    auto image = imageOf(sampleRecord());
    // The record has 208 bytes, so the last 7 are missing: mode, model and link kind with one byte
    // each, port and divisor with two each. Those must keep the defaults checked below.
    image.resize(201);  // up to and including the line count
    folder.writeFile("MQ900.CFG", image);
    auto m = folder.machine();
    ConfigRecord r;
    ASSERT_TRUE(readConfigFile(r));
    EXPECT_EQ(r.salesOrder, sampleRecord().salesOrder);
    EXPECT_EQ(r.signLength, 192);
    EXPECT_EQ(r.lineCount, 1);
    EXPECT_EQ(r.displayMode, 'M');
    EXPECT_EQ(r.signModel, '3');
    EXPECT_EQ(r.linkKind, 'T');
    EXPECT_EQ(r.portBase, 0);
    EXPECT_EQ(r.linkDivisor, 0x30);
}

TEST(ConfigFile, EmptyFileCountsAsReadAndChangesNothing) {
    StationFolder folder;
    folder.writeFile("MQ900.CFG", {});
    auto m = folder.machine();
    ConfigRecord r;
    // Success means that the file could be opened, not that it held anything; only the missing
    // file gives false.
    EXPECT_TRUE(readConfigFile(r));
    EXPECT_EQ(encodeConfig(r), encodeConfig(ConfigRecord{}));
}

TEST(ConfigFile, LongFileGivesItsFirst208Bytes) {
    StationFolder folder;
    auto image = imageOf(sampleRecord());
    // The 192 extra bytes must neither reach the record nor make the read fail.
    image.resize(400, 0xEE);
    folder.writeFile("MQ900.CFG", image);
    auto m = folder.machine();
    ConfigRecord r;
    ASSERT_TRUE(readConfigFile(r));
    EXPECT_EQ(encodeConfig(r), encodeConfig(sampleRecord()));
}

TEST(ConfigFile, WriteGivesExactlyTheRecordImage) {
    StationFolder folder;
    // Longer than the 208-byte record, so any old bytes left behind after the write would make the
    // comparison fail.
    folder.writeFile("MQ900.CFG", std::vector<std::uint8_t>(500, 'x'));  // replaced whole
    auto m = folder.machine();
    ASSERT_TRUE(writeConfigFile(sampleRecord()).ok());
    EXPECT_EQ(folder.readFile("MQ900.CFG"), imageOf(sampleRecord()));
    EXPECT_EQ(m->files().openFileCount(), 0);
    auto attrs = dos::attributes(kConfigFileName);
    ASSERT_TRUE(attrs.ok());
    EXPECT_EQ(*attrs & (platform::FileAttr::kReadOnly | platform::FileAttr::kHidden), 0);
}

TEST(ConfigFile, WriteCreatesAMissingFile) {
    StationFolder folder;
    auto m = folder.machine();
    ASSERT_TRUE(writeConfigFile(ConfigRecord{}).ok());
    EXPECT_EQ(folder.readFile("MQ900.CFG"), imageOf(ConfigRecord{}));
}

TEST(ConfigFile, ReadOnlyFolderRefusesAndKeepsTheOldFile) {
    StationFolder folder;
    const auto old = imageOf(ConfigRecord{});
    folder.writeFile("MQ900.CFG", old);
    // Done after the old file is in place, since nothing can be created in the folder from here
    // on. The file itself stays writable, yet the write must still be refused. This relies on an
    // ordinary user account, because root is not held back by these mode bits.
    ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
    auto m = folder.machine();
    auto result = writeConfigFile(sampleRecord());
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, platform::DosError::AccessDenied);
    EXPECT_EQ(folder.readFile("MQ900.CFG"), old);
    // A refused write must not leave an extra file behind either.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"MQ900.CFG"});
}

TEST(ConfigFile, ReadOnlyFileRefusesAndKeepsItsContents) {
    StationFolder folder;
    const auto old = imageOf(ConfigRecord{});
    folder.writeFile("MQ900.CFG", old);
    // The opposite case: the folder would allow the file to be replaced, but the file's own
    // read-only mode has to be respected.
    ASSERT_EQ(::chmod((folder.path() / "MQ900.CFG").c_str(), 0444), 0);
    auto m = folder.machine();
    auto result = writeConfigFile(sampleRecord());
    EXPECT_EQ(result.error, platform::DosError::AccessDenied);
    EXPECT_EQ(folder.readFile("MQ900.CFG"), old);
}

}  // namespace
}  // namespace gm::config
