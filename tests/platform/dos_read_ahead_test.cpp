// A file open for reading only reads ahead of the program: what it reads, where it stands and
// what it sees of changes made through other handles must be what reading the host file says.

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/dos_files.h"
#include "temp_folder.h"

using namespace gm::platform;
namespace fs = std::filesystem;

namespace {

void writeText(DosFiles& d, std::uint16_t h, std::string_view text) {
    ASSERT_TRUE(d.write(h, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

// Up to `count` bytes read through `h` in one DOS read.
std::string readSome(DosFiles& d, std::uint16_t h, std::size_t count) {
    std::string out(count, '\0');
    auto n = d.read(h, {reinterpret_cast<std::uint8_t*>(out.data()), count});
    if (!n) return "<read refused>";
    out.resize(*n);
    return out;
}

struct ReadAheadTest : testing::Test {
    TempFolder root;
    std::unique_ptr<DosFiles> dos;
    void SetUp() override {
        root.write("data.bin", "0123456789");
        dos = std::make_unique<DosFiles>(DriveMap{root.path(), {}}, root.path());
    }
    std::uint16_t opened(std::string_view name, OpenMode mode) {
        auto h = dos->open(name, mode);
        EXPECT_TRUE(h) << name;
        return h ? *h : 0;
    }
};

}  // namespace

TEST_F(ReadAheadTest, RecordsReadAcrossBlocksGiveTheWholeFile) {
    // Larger than a block of read-ahead, and not a multiple of the records.
    std::string big;
    for (int i = 0; big.size() < 200'000; ++i) big += std::to_string(i * 7919) + ",";
    root.write("big.bin", big);
    for (std::size_t record : {std::size_t{33}, std::size_t{123}, std::size_t{65535}}) {
        SCOPED_TRACE(record);
        std::uint16_t h = opened("BIG.BIN", OpenMode::Read);
        std::string got;
        for (std::string part; !(part = readSome(*dos, h, record)).empty();) got += part;
        EXPECT_EQ(got, big);
        EXPECT_EQ(readSome(*dos, h, record), "");
        dos->close(h);
    }
}

TEST_F(ReadAheadTest, SeekAndTellMoveTheReadersOwnPosition) {
    struct Step {
        SeekFrom from;
        std::int32_t offset;
        std::optional<std::uint32_t> at;  // nullopt: the seek is refused
        std::string next;                 // what a read of 4 bytes gives then
    };
    const Step steps[] = {
        {SeekFrom::Current, 0, 4, "4567"},   // after the first read of 4
        {SeekFrom::Current, -6, 2, "2345"},  // back into bytes already read
        {SeekFrom::Start, 8, 8, "89"},       // the last two
        {SeekFrom::Current, 0, 10, ""},      // at the end
        {SeekFrom::End, -3, 7, "789"},       //
        {SeekFrom::Current, -20, {}, ""},    // before the start: refused, and stays at 10
        {SeekFrom::Start, 100, 100, ""},     // past the end
        {SeekFrom::Start, 0, 0, "0123"},     //
        {SeekFrom::End, 0, 10, ""},          //
    };
    std::uint16_t h = opened("DATA.BIN", OpenMode::Read);
    ASSERT_EQ(readSome(*dos, h, 4), "0123");
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "seek " << int(s.from) << " " << s.offset);
        auto at = dos->seek(h, s.offset, s.from);
        if (s.at) {
            ASSERT_TRUE(at);
            EXPECT_EQ(*at, *s.at);
        } else {
            EXPECT_EQ(at.error(), DosError::InvalidFunction);
        }
        EXPECT_EQ(readSome(*dos, h, 4), s.next);
    }
}

TEST_F(ReadAheadTest, WritesThroughAnotherHandleAreSeenByTheReader) {
    ASSERT_EQ(::symlink("data.bin", (root / "LINK.BIN").c_str()), 0);
    struct Case {
        const char* writerName;  // the same file by its own name or through a host link
        std::function<void(DosFiles&, std::uint16_t)> change;
        std::string rest;  // what the reader, having read "01", reads then
    };
    const Case cases[] = {
        {"DATA.BIN",
         [](DosFiles& d, std::uint16_t w) {
             d.seek(w, 2, SeekFrom::Start);
             writeText(d, w, "AB");
         },
         "AB456789"},
        {"LINK.BIN",
         [](DosFiles& d, std::uint16_t w) {
             d.seek(w, 5, SeekFrom::Start);
             writeText(d, w, "XY");
         },
         "234XY789"},
        {"DATA.BIN",  // a write of no bytes cuts the file there
         [](DosFiles& d, std::uint16_t w) {
             d.seek(w, 4, SeekFrom::Start);
             writeText(d, w, "");
         },
         "23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rest);
        root.write("data.bin", "0123456789");
        std::uint16_t r = opened("DATA.BIN", OpenMode::Read);
        ASSERT_EQ(readSome(*dos, r, 2), "01");
        std::uint16_t w = opened(c.writerName, OpenMode::ReadWrite);
        c.change(*dos, w);
        EXPECT_EQ(readSome(*dos, r, 100), c.rest);
        dos->close(w);
        dos->close(r);
    }
}

TEST_F(ReadAheadTest, AReaderAtTheEndSeesTheFileGrowThroughAnotherHandle) {
    std::uint16_t r = opened("DATA.BIN", OpenMode::Read);
    ASSERT_EQ(readSome(*dos, r, 100), "0123456789");
    ASSERT_EQ(readSome(*dos, r, 100), "");
    std::uint16_t w = opened("DATA.BIN", OpenMode::Write);
    dos->seek(w, 0, SeekFrom::End);
    writeText(*dos, w, "XYZ");
    EXPECT_EQ(*dos->seek(r, 0, SeekFrom::End), 13u);  // the size the file has now
    dos->seek(r, 10, SeekFrom::Start);
    EXPECT_EQ(readSome(*dos, r, 100), "XYZ");
    dos->close(w);
    dos->close(r);
}
