// MESSAGE SEQUENCING and SEQUENCE EDITING as the headless front-end dumps them from a whole
// station (main menu F3, then F1 and MESSAGES), cell by cell against the golden text and
// attributes beside the key script that makes them.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/station.h"
#include "test_support/dump_differences.h"
#include "test_support/file_text.h"
#include "test_support/station_files.h"
#include "test_support/virtual_station.h"

namespace {

const std::filesystem::path kHere = std::filesystem::path(GM_SOURCE_DIR) / "tests/screen/sequences";

TEST(SequenceScreens, TextAndAttributesCellByCell) {
    gm::test::VirtualStation s(gm::test::fileText(kHere / "sequences.keys"));
    gm::test::giveConfiguration(s);
    std::filesystem::create_directories(s.folder() / "SEQUENCE");
    std::filesystem::create_directories(s.folder() / "MESSAGE");
    std::ofstream(s.folder() / "SEQUENCE" / "$ON_0700.S01", std::ios::binary)
        << std::string("WELCOME,SALE_1,CLOCK\0", 21);
    std::ofstream(s.folder() / "SEQUENCE" / "12250830.S03", std::ios::binary)
        << std::string("XMAS\0", 5);
    for (const char* name : {"WELCOME", "SALE_1", "CLOCK"})
        std::ofstream(s.folder() / "MESSAGE" / (std::string(name) + ".MSG"), std::ios::binary)
            << "\x97"
               "x\x80";
    s.run([] { gm::frame::runStation(""); });

    for (const char* shot : {"sequence_directory", "sequence_editing", "current_messages"}) {
        SCOPED_TRACE(shot);
        std::vector<std::string> text =
            gm::test::fileLines(s.dumps() / (std::string(shot) + ".txt"));
        std::vector<std::string> attributes =
            gm::test::fileLines(s.dumps() / (std::string(shot) + ".attr"));
        ASSERT_EQ(text.size(), 25u);
        ASSERT_EQ(attributes.size(), 25u);
        EXPECT_EQ(gm::test::rowDifferences(
                      text, gm::test::fileLines(kHere / (std::string(shot) + ".txt"))),
                  "");
        EXPECT_EQ(gm::test::rowDifferences(
                      attributes, gm::test::fileLines(kHere / (std::string(shot) + ".attr"))),
                  "");
    }
}

}  // namespace
