// Composing on a virtual station: the README's examples give the file the editor's keys give,
// a refusal writes nothing, a dry run checks only, a message of the name is replaced, and a full
// table refuses a new name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "assembly/station_state.h"
#include "config/config_record.h"
#include "data/message_codes.h"
#include "message/compose.h"
#include "message/message_editor.h"
#include "store/directory_entry.h"
#include "store/loaders.h"
#include "store/ramdisk.h"
#include "test_support/virtual_station.h"

namespace gm::message {
namespace {

namespace fs = std::filesystem;

// Plays each row of the README's table two ways, once through composeMessage and once as keys
// typed into the editor, and compares the two message files byte for byte. Each run gets its own
// virtual station: the fixture writes the starting messages, loads the store inside the station's
// run, does the work there and reads the files back after the run has returned. The remaining
// tests take the same path for refusals, dry runs, replacement and a full message table.
struct ReadmeExample {
    std::string markup;  // the first column
    std::string text;    // the example
    std::string keys;    // the key script, or "refused"
};

// The README's table of names, with the backticks of each cell taken off.
std::vector<ReadmeExample> readmeExamples() {
    // A file that cannot be opened gives no lines and so no rows, which the caller's minimum row
    // count turns into a failure.
    std::ifstream in(std::string(GM_SOURCE_DIR) + "/README.md");
    std::vector<ReadmeExample> rows;
    std::string line;
    bool inTable = false;
    // Starts at 1 to pass over the leading bar and stores a cell only when its closing bar comes,
    // so "| a | b |" gives two cells and anything after the last bar is dropped.
    auto cells = [](const std::string& row) {
        std::vector<std::string> out;
        std::string cell;
        for (std::size_t i = 1; i < row.size(); ++i) {
            // An escaped bar belongs to the cell; the extra step keeps the bar itself from closing
            // it.
            if (row[i] == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
                cell += '|';
                ++i;
            } else if (row[i] == '|') {
                out.push_back(cell);
                cell.clear();
            } else {
                cell += row[i];
            }
        }
        for (std::string& c : out) {
            // Needs a cell with something other than blanks in it, since substr throws when the
            // search gives npos.
            c = c.substr(c.find_first_not_of(' '));
            c = c.substr(0, c.find_last_not_of(' ') + 1);
            // Two backticks are tested first, because such a cell also starts with one. For
            // `{panel}` with its single ticks, 9 characters long, substr(1, 7) leaves {panel}.
            const std::size_t ticks = c.starts_with("``") ? 2 : c.starts_with('`') ? 1 : 0;
            if (ticks && c.size() >= 2 * ticks) c = c.substr(ticks, c.size() - 2 * ticks);
            // `` x ``: a blank on both sides of the text is not part of it
            if (ticks == 2 && c.size() >= 2 && c.front() == ' ' && c.back() == ' ')
                c = c.substr(1, c.size() - 2);
        }
        return out;
    };
    while (std::getline(in, line)) {
        if (line.starts_with("| Markup | Byte | Editor key | Example | Typed in the editor |")) {
            inTable = true;
            std::getline(in, line);  // the rule
            continue;
        }
        if (!inTable) continue;
        if (!line.starts_with('|')) break;
        std::vector<std::string> c = cells(line);
        // Columns 0, 3 and 4 are the markup, the example and the keys; a row without exactly five
        // cells is left out.
        if (c.size() == 5) rows.push_back({c[0], c[3], c[4]});
    }
    return rows;
}

class ComposeStation : public ::testing::Test {
  protected:
    // Runs once for a test, not once for a station; what every station needs afresh is set in
    // onStation.
    void SetUp() override { stationState.reset(); }

    // Runs `work` on a fresh station holding `messages` (name, record), its store loaded and its
    // sign three lines long.
    void onStation(test::VirtualStation& station,
                   const std::vector<std::pair<std::string, std::string>>& messages,
                   const std::function<void()>& work) {
        // Made even when there are no messages to write, because composed() iterates over the
        // folder and directory_iterator throws if it is missing.
        fs::create_directories(station.folder() / "MESSAGE");
        for (const auto& [name, record] : messages)
            station.writeFile("MESSAGE/" + name + ".MSG", record);
        station.run([&] {
            config::configuration.lineCount = 3;
            config::configuration.signModel = '3';
            // The store is global to the process and one test runs many stations, so what the last
            // one left is cleared before this one's messages are loaded.
            store::clearRamDisk();
            store::resetAllocationPosition();
            store::loadMessages();
            work();
        });
    }

    static std::optional<std::string> file(const test::VirtualStation& station,
                                           const std::string& name) {
        // Binary mode keeps bytes such as 0Dh as they are. A missing file gives nullopt, which a
        // test can tell from an empty one.
        std::ifstream in(station.folder() / "MESSAGE" / (name + ".MSG"), std::ios::binary);
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The file the editor writes for `keys` typed in create mode, then F5.
    std::optional<std::string> typed(const std::string& keys) {
        test::VirtualStation station(keys + " F5");
        onStation(station, {}, [] { createMessage("KEYS"); });
        return file(station, "KEYS");
    }

    // The count takes in everything in the MESSAGE folder, so a temporary file left behind would
    // show.
    struct Composed {
        ComposeOutcome outcome;
        std::optional<std::string> file;
        std::size_t files = 0;
    };
    Composed composed(const std::string& name, const std::string& text, bool dryRun = false,
                      const std::vector<std::pair<std::string, std::string>>& messages = {}) {
        test::VirtualStation station;
        Composed c;
        onStation(station, messages, [&] { c.outcome = composeMessage(name, text, dryRun); });
        c.file = file(station, name);
        for ([[maybe_unused]] const auto& f : fs::directory_iterator(station.folder() / "MESSAGE"))
            ++c.files;
        return c;
    }
};

TEST_F(ComposeStation, EachReadmeExampleComposesToWhatItsKeysType) {
    const std::vector<ReadmeExample> examples = readmeExamples();
    // Without this floor a changed table heading would give no rows, and the loop below would pass
    // without checking anything.
    ASSERT_GE(examples.size(), 30u) << "the README's table of names was not found";
    std::string all;
    for (const ReadmeExample& e : examples) {
        SCOPED_TRACE(e.markup + ": " + e.text);
        // Added before the refused rows branch off, so they count as examples too. The later
        // search includes both braces, so {panel-mode} does not stand in for {panel}.
        all += e.text;
        const Composed c = composed("KEYS", e.text);
        if (e.keys == "refused") {
            EXPECT_EQ(c.outcome.result, ComposeResult::Refused);
            EXPECT_FALSE(c.file) << "nothing is written";
            continue;
        }
        ASSERT_EQ(c.outcome.result, ComposeResult::Written)
            << (c.outcome.refusal ? c.outcome.refusal->reason : "");
        const std::optional<std::string> keys = typed(e.keys);
        ASSERT_TRUE(keys) << "the editor saved nothing for " << e.keys;
        EXPECT_EQ(c.file, keys) << e.keys;
    }
    // Every name of the code table has its example.
    for (const data::MessageCode& code : data::MESSAGE_CODES)
        EXPECT_NE(all.find("{" + std::string(code.markup) + "}"), std::string::npos)
            << "no example of {" << code.markup << "}";
}

TEST_F(ComposeStation, ARefusalOrADryRunWritesNothing) {
    const std::string old = "\x97OLD\r\x80";
    for (const char* text :
         {"{panel-mode}A{wipe}", "{panel-mode}{picture 0}", "HELLO", "{panel-mode}{x94}"}) {
        SCOPED_TRACE(text);
        // The four texts fail for different reasons: an unknown name, a picture number out of
        // range, no mode at the start, and a code the editor does not store.
        const Composed c = composed("SIGN", text, false, {{"SIGN", old}});
        EXPECT_EQ(c.outcome.result, ComposeResult::Refused);
        ASSERT_TRUE(c.outcome.refusal && c.outcome.refusal->place);
        EXPECT_EQ(c.file, old);
        EXPECT_EQ(c.files, 1u) << "no temporary file either";
    }
    const Composed dry = composed("SIGN", "{panel-mode}NEW{panel}", true, {{"SIGN", old}});
    EXPECT_EQ(dry.outcome.result, ComposeResult::Checked);
    // Tells that a message of the name exists and would be replaced, although the dry run leaves
    // it alone.
    EXPECT_TRUE(dry.outcome.replaced);
    EXPECT_EQ(dry.file, old);
}

TEST_F(ComposeStation, AMessageOfTheNameIsReplaced) {
    const Composed c =
        composed("SIGN", "{panel-mode}NEW{panel}", false, {{"SIGN", "\x97OLD\r\x80"}});
    EXPECT_EQ(c.outcome.result, ComposeResult::Written);
    EXPECT_TRUE(c.outcome.replaced);
    EXPECT_EQ(c.file, std::string("\x97NEW\r\x80"));
    EXPECT_EQ(c.files, 1u);
}

TEST_F(ComposeStation, AFullTableRefusesANewNameButNotAnOldOne) {
    std::vector<std::pair<std::string, std::string>> full;
    // One message for each table entry, M0 upwards, so no entry is free for a new name.
    for (std::size_t i = 0; i < store::messageTable.entries.size(); ++i)
        full.emplace_back("M" + std::to_string(i), "\x97X\x80");
    const Composed fresh = composed("NEWONE", "{panel-mode}A", false, full);
    EXPECT_EQ(fresh.outcome.result, ComposeResult::Refused);
    ASSERT_TRUE(fresh.outcome.refusal);
    // The fault lies in the table and not in the text, so there is no line and column to give.
    EXPECT_FALSE(fresh.outcome.refusal->place);
    EXPECT_NE(fresh.outcome.refusal->reason.find("table is full"), std::string::npos);
    EXPECT_FALSE(fresh.file);
    // M7 is already in the table, so composing it needs no free entry.
    EXPECT_EQ(composed("M7", "{panel-mode}A", false, full).outcome.result, ComposeResult::Written);
}

}  // namespace
}  // namespace gm::message
