// The SYSTEM CONFIGURATION screen and the start-up load, driven by key scripts on the headless
// front-end: what the operator sees, what the record becomes, what reaches .\MQ900.CFG.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assembly/station_state.h"
#include "config/config_fields.h"
#include "config/config_record.h"
#include "config/configuration.h"
#include "config/dial_method.h"
#include "console/console.h"
#include "console/program_state.h"
#include "headless/headless_frontend.h"
#include "headless/key_script.h"
#include "platform/machine.h"
#include "platform/pc.h"
#include "platform/screen_image.h"
#include "simulator/sim_sign.h"
#include "station_folder.h"

namespace gm::config {
namespace {

using testing::StationFolder;

// What the operator saw when the program asked for a key.
struct Snapshot {
    std::vector<std::string> rows;
    std::vector<std::vector<std::uint8_t>> attributes;
    bool cursorVisible;
    platform::CursorPos cursor;
    // The running total since the machine started, not the bells since the previous snapshot.
    std::size_t bells;
};

// The headless front-end, noting the screen each time the program wants a key: snapshot k is the
// screen before the k-th key of the script (counted from 0) was typed.
class SnapshotFrontEnd : public headless::HeadlessFrontEnd {
  public:
    using HeadlessFrontEnd::HeadlessFrontEnd;
    // The snapshot is taken before the base class handles the request, so it holds the screen as
    // it stood before the key had any effect. Quoted text in a script counts one key per
    // character, which is how the snapshot indexes in the tests are worked out.
    void keyWanted(platform::Machine& m) override {
        snapshots.push_back({platform::screenTextRows(m.video()),
                             platform::screenAttributeRows(m.video()),
                             platform::cursorVisible(m.video()), m.video().cursorPosition(0),
                             m.bellTimes().size()});
        HeadlessFrontEnd::keyWanted(m);
    }
    std::vector<Snapshot> snapshots;
};

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// Script tokens typing `text` followed by Enter.
std::string typed(std::string_view text) {
    // Empty text gives a bare Enter, which confirms a field or prompt as it stands. The trailing
    // space keeps tokens apart when several results are joined: typed("56") gives "56" in quotes,
    // then Enter, then a space.
    return text.empty() ? "Enter " : "\"" + std::string(text) + "\" Enter ";
}

// A screen row of 80 columns with `text` placed at each column given.
struct RowBuilder {
    std::string row = blanks(80);
    RowBuilder& at(std::size_t column, std::string_view text) {
        // Overwrites as many bytes as the text has, so the row keeps its 80 columns only while the
        // text is ASCII and ends by column 79. Text running past the end would lengthen the row
        // and make the comparison fail.
        row.replace(column, text.size(), text);
        return *this;
    }
};

// Runs the configuration code on a fresh headless machine for each script and keeps that machine
// and its front-end afterwards, so a test can look at the final screen as well as the snapshots.
// The station state is global and outlives a machine: values a test sets before run() are seen by
// the program, and its results are read back from the same globals.
class ConfigScreen : public ::testing::Test {
  protected:
    // Every case starts from the program's defaults, without a configuration file.
    void SetUp() override {
        // Removing a file that is not there is no error, so this also serves the first case. Tests
        // that loop over a table call SetUp() themselves, since the framework calls it once per
        // test and not once per table row.
        std::filesystem::remove(folder_.path() / "MQ900.CFG");
        stationState.reset();
    }
    void TearDown() override { stationState.reset(); }

    // Runs `program` with the keys of `script`; true when it returned by itself before the script
    // was used up (a program still asking for keys is ended by the script's end).
    bool run(std::string_view script, const std::function<void()>& program = configurationScreen) {
        // The old machine is dropped before its front-end is replaced further down, because it was
        // given a plain pointer to that front-end.
        machine_.reset();  // one machine at a time: a new one becomes the current machine
        machine_ = folder_.machine();
        auto parsed = headless::parseKeyScript(script);
        EXPECT_TRUE(std::holds_alternative<std::vector<headless::ScriptToken>>(parsed)) << script;
        frontEnd_ = std::make_unique<SnapshotFrontEnd>(
            std::get<std::vector<headless::ScriptToken>>(parsed), std::nullopt);
        machine_->setFrontEnd(frontEnd_.get());
        bool returned = false;
        // The flag is set only after the program returns. When the script runs out first, the
        // program is ended inside the call, the assignment is never reached and run() gives false.
        machine_->run([&] {
            program();
            returned = true;
        });
        return returned;
    }

    // Reads the screen as the program left it, which may differ from the last snapshot, because
    // that one was taken before the last key acted.
    std::string row(int r) const { return platform::screenTextRows(machine_->video())[r]; }
    std::uint8_t attr(int r, int c) const {
        return platform::screenAttributeRows(machine_->video())[r][c];
    }
    std::size_t bells() const { return machine_->bellTimes().size(); }
    // The reference is good until the next run(), which replaces the front-end that owns the list.
    const std::vector<Snapshot>& snapshots() const { return frontEnd_->snapshots; }

    std::vector<std::uint8_t> fileImage(const ConfigRecord& r) const {
        auto image = encodeConfig(r);
        return {image.begin(), image.end()};
    }

    StationFolder folder_;
    std::unique_ptr<platform::Machine> machine_;
    std::unique_ptr<SnapshotFrontEnd> frontEnd_;
};

// --- Layout and field display ---------------------------------------------------------------

TEST_F(ConfigScreen, LayoutWithTheDefaults) {
    ASSERT_TRUE(run("Esc"));
    // The rule is built glyph by glyph because the screen rows are UTF-8: U+2500 takes three
    // bytes, so the 80 columns make 240 bytes, which RowBuilder's one byte per column cannot
    // express.
    const std::string rule = [] {
        std::string s;
        for (int i = 0; i < 80; ++i) s += "\u2500";
        return s;
    }();
    const std::vector<std::string> expected = {
        RowBuilder{}.at(26, "--- SYSTEM CONFIGURATION ---").row,
        blanks(80),
        blanks(80),
        blanks(80),
        RowBuilder{}.at(0, "SALES ORDER NUMBER - ").row,
        blanks(80),
        RowBuilder{}.at(0, "CUSTOMER - ").row,
        blanks(80),
        blanks(80),
        blanks(80),
        RowBuilder{}.at(0, "INSTALLER - ").row,
        blanks(80),
        blanks(80),
        blanks(80),
        RowBuilder{}
            .at(0, "SPECIFICATIONS:")
            .at(16, "LENGTH - 80")
            .at(30, "# OF LINES - 2")
            .at(46, "MODE - MATRIX")
            .at(61, "MODEL - ALDER")
            .row,
        blanks(80),
        RowBuilder{}.at(0, "COMMUNICATIONS:").at(16, "Modem w/TONE dialing 2400 baud.").row,
        blanks(80),
        blanks(80),
        blanks(80),
        blanks(80),
        blanks(80),
        rule,
        RowBuilder{}.at(1, " F2 - Enter/Edit configuration").at(46, "ESC - Exit w/o save").row,
        RowBuilder{}.at(0, " F5 - Save configuration").row,
    };
    // Esc is the only key, so there is exactly one snapshot; asserting this first keeps the index
    // below in range.
    ASSERT_EQ(snapshots().size(), 1u);
    const Snapshot& shown = snapshots()[0];
    for (int r = 0; r < 25; ++r) EXPECT_EQ(shown.rows[r], expected[r]) << "row " << r;
    EXPECT_FALSE(shown.cursorVisible);
    EXPECT_EQ(bells(), 0u);

    struct Cell {
        int row, column;
        std::uint8_t attribute;
    };
    // Mostly the first and last cells of coloured runs, which catches a run that is too short or
    // shifted. For the length, columns 25 and 27 are yellow (0x0E) and column 28 is back to the
    // normal 0x07.
    const Cell cells[] = {
        {0, 26, 0x0B},  {0, 53, 0x0B},  {4, 0, 0x0A},   {4, 21, 0x0E},  {4, 26, 0x0E},
        {6, 12, 0x0E},  {8, 43, 0x0E},  {12, 12, 0x0E}, {14, 0, 0x0A},  {14, 16, 0x0B},
        {14, 25, 0x0E}, {14, 27, 0x0E}, {14, 43, 0x0E}, {14, 53, 0x0E}, {14, 69, 0x0E},
        {14, 73, 0x0E}, {16, 0, 0x0A},  {16, 16, 0x0E}, {16, 75, 0x0E}, {19, 0, 0x0D},
        {19, 79, 0x0D}, {21, 0, 0x0C},  {21, 79, 0x0C}, {22, 0, 0x0F},  {22, 79, 0x0F},
        {23, 2, 0x0B},  {23, 46, 0x0B}, {24, 1, 0x0B},  {14, 28, 0x07}, {1, 0, 0x07},
    };
    for (const auto& c : cells)
        EXPECT_EQ(shown.attributes[c.row][c.column], c.attribute)
            << "row " << c.row << " column " << c.column;
}

TEST_F(ConfigScreen, EntryClearsTheSignFrameBufferRowsOfTheFrame) {
    // The 0xAA pattern lets both mistakes show: a byte left uncleared within the first 28 rows,
    // and a byte cleared beyond them.
    stationState.preview.sign.frameBuffer.fill(0xAA);
    ASSERT_TRUE(run("Esc"));
    const auto& frame = stationState.preview.sign.frameBuffer;
    const auto cleared = static_cast<std::ptrdiff_t>(28 * simulator::FRAME_ROW_BYTES);
    EXPECT_EQ(std::count(frame.begin(), frame.begin() + cleared, 0x00), cleared);
    EXPECT_EQ(std::count(frame.begin() + cleared, frame.end(), 0xAA),
              static_cast<std::ptrdiff_t>(frame.size()) - cleared);
}

TEST_F(ConfigScreen, LoadedValuesWiderThanTheirFieldStayWithinIt) {
    // The field shows three digits, so 1000 appears as 100. A fourth digit would land in column
    // 28, in the gap before the line count's label.
    configuration.signLength = 1000;
    ASSERT_TRUE(run("Esc"));
    EXPECT_EQ(row(14).substr(16, 24), "LENGTH - 100  # OF LINES");
    EXPECT_EQ(configuration.signLength, 1000) << "the record is not changed";
}

TEST_F(ConfigScreen, FieldsShowTheRecord) {
    configuration.salesOrder = {'S', 'O', '-', '7', '7', '1'};
    std::string customer = "BRIGHT LIGHTS LTD";
    std::copy(customer.begin(), customer.end(), configuration.customer[0].begin());
    // All 32 characters are filled so that the last column of the line, 43, is checked as well;
    // the shorter customer name checks the blanks after a text.
    configuration.installer[2].fill('#');
    configuration.signLength = 128;
    configuration.lineCount = 4;
    configuration.displayMode = 'N';
    configuration.signModel = '6';
    configuration.linkKind = 'S';
    ASSERT_TRUE(run("Esc"));
    EXPECT_EQ(row(4), RowBuilder{}.at(0, "SALES ORDER NUMBER - SO-771").row);
    EXPECT_EQ(row(6), RowBuilder{}.at(0, "CUSTOMER - ").at(12, customer).row);
    EXPECT_EQ(row(12), RowBuilder{}.at(12, std::string(32, '#')).row);
    EXPECT_EQ(row(14).substr(16, 58), "LENGTH - 128  # OF LINES - 4  MODE - NORMAL  MODEL - CEDAR");
    EXPECT_EQ(row(16),
              RowBuilder{}.at(0, "COMMUNICATIONS:").at(16, "Standard RS232 9600 baud.").row);
}

TEST_F(ConfigScreen, ValuesNoChoiceNamesShowAsTheDefaults) {
    // The fallbacks are NORMAL, MAPLE and pulse dialling, not the MATRIX, ALDER and tone that a
    // fresh record holds. Only the link kind is written back to the record; the other two values
    // stay as loaded.
    configuration.displayMode = 'Q';
    configuration.signModel = '9';
    configuration.linkKind = 'X';
    ASSERT_TRUE(run("Esc"));
    EXPECT_EQ(row(14).substr(46, 28), "MODE - NORMAL  MODEL - MAPLE");
    EXPECT_EQ(row(16).substr(16, 33), "Modem w/PULSE dialing 2400 baud. ");
    EXPECT_EQ(configuration.linkKind, 'P') << "an unknown link kind becomes pulse dialling";
    EXPECT_EQ(configuration.signModel, '9') << "the model is only shown, not changed";
}

// Nothing in the file is validated: whatever bytes it brings are shown as they are, without
// disturbing the screen.
TEST_F(ConfigScreen, ControlBytesFromTheFileShowAsGlyphs) {
    // The first 198 bytes are the text fields, 6 for the sales order and six lines of 32, and get
    // the control bytes in turn. The rest stays 0xFF, so the length is 65535 and shows as 655,
    // while mode, model and link match no choice and take their fallbacks.
    std::vector<std::uint8_t> image(208, 0xFF);
    const std::uint8_t controls[] = {0x07, 0x0D, 0x0A, 0x08, 0x1B, 0x00};
    for (std::size_t i = 0; i < 198; ++i) image[i] = controls[i % 6];
    folder_.writeFile("MQ900.CFG", image);
    ASSERT_TRUE(run("Esc", [] {
        loadConfiguration();
        configurationScreen();
    }));
    // Byte 0x07 is among the shown characters, so a silent run proves that it was drawn as a glyph
    // and not sent to the bell.
    EXPECT_EQ(bells(), 0u);
    EXPECT_EQ(row(4).substr(0, 21), "SALES ORDER NUMBER - ");
    // The six bytes of the sales order appear as five glyphs and, for 0x00, a space. With the 21
    // columns of the label and 53 blanks they fill the 80 columns, so carriage return, line feed
    // and backspace moved nothing.
    EXPECT_EQ(row(4).substr(21), "\u2022\u266a\u25d9\u25d8\u2190 " + blanks(53));
    EXPECT_EQ(row(14).substr(16, 58), "LENGTH - 655  # OF LINES - ?  MODE - NORMAL  MODEL - MAPLE");
    EXPECT_EQ(row(16).substr(0, 48), "COMMUNICATIONS: Modem w/PULSE dialing 2400 baud.");
    EXPECT_EQ(row(0), RowBuilder{}.at(26, "--- SYSTEM CONFIGURATION ---").row);
}

TEST_F(ConfigScreen, BaudRatesFollowTheDivisorsOfTheSwitches) {
    // The serial port's rate is 115200 divided by the divisor: 0x60 is 96 and gives 1200 baud,
    // where 0x30 gives the 2400 of the default screen and 0x0C the 9600 of the direct link.
    modemDivisor = directDivisor = 0x60;  // /S
    ASSERT_TRUE(run("Esc"));
    EXPECT_EQ(row(16).substr(16, 31), "Modem w/TONE dialing 1200 baud.");
}

TEST_F(ConfigScreen, OtherKeysBeepAndChangeNothing) {
    // Four keys mean nothing here and each beeps once; the closing Esc is silent. Enter is one of
    // the four, since no field is being edited.
    ASSERT_TRUE(run("F3 \"x\" F10 Enter Esc"));
    EXPECT_EQ(bells(), 4u);
    EXPECT_EQ(encodeConfig(configuration), encodeConfig(ConfigRecord{}));
    EXPECT_FALSE(folder_.exists("MQ900.CFG"));
    EXPECT_EQ(dataChanged, kFlagClear);
}

// --- The edit pass ------------------------------------------------------------------------------

TEST_F(ConfigScreen, LengthAcceptanceThroughTheField) {
    struct Case {
        const char* typed;  // over the field's "80 "
        std::uint16_t length;
        std::size_t bells;
    };
    // Every accepted length here is a multiple of 8, and the refused 50, 60 and 100 are not. A
    // zero or an empty entry is no refusal: the old 80 stays and no bell sounds.
    const Case cases[] = {
        {"56", 56, 0},   {"72", 72, 0},   {"88", 88, 0},   {"16", 16, 0},
        {"32", 32, 0},   {"48", 48, 0},   {"64", 64, 0},   {"96", 96, 0},
        {"112", 112, 0}, {"128", 128, 0}, {"992", 992, 0}, {"50", 80, 1},
        {"60", 80, 1},   {"100", 80, 1},  {"0", 80, 0},    {"", 80, 0},
    };
    for (const auto& c : cases) {
        SetUp();
        // Enter the length; ESC at # OF LINES (or at LENGTH asked again) ends the pass.
        ASSERT_TRUE(run("F2 " + typed(c.typed) + "Esc Esc")) << c.typed;
        EXPECT_EQ(configuration.signLength, c.length) << "typed \"" << c.typed << '"';
        EXPECT_EQ(bells(), c.bells) << "typed \"" << c.typed << '"';
        EXPECT_EQ(row(14).substr(25, 3), lengthText(c.length).substr(0, 3)) << c.typed;
        if (c.bells) {
            // LENGTH asked again, the old value shown again in it.
            const Snapshot& again = snapshots()[snapshots().size() - 2];
            // The last snapshot belongs to the Esc that leaves the screen and the one before it to
            // the Esc that ends the pass, so this is the field as it was asked again after the
            // refusal.
            EXPECT_EQ(again.rows[14].substr(25, 3), "80 ") << c.typed;
            EXPECT_EQ(again.attributes[14][25], 0x0C) << c.typed;
        }
    }
}

TEST_F(ConfigScreen, FieldIsLightRedWithItsCursorWhileEdited) {
    ASSERT_TRUE(run("F2 Esc Esc"));
    // Snapshot 0 is the screen before F2, 1 the open length field before the first Esc, and 2 the
    // screen after the pass has ended. Column 23 is still the label and must keep its own colour.
    const Snapshot& editing = snapshots()[1];
    for (int c = 24; c <= 27; ++c) EXPECT_EQ(editing.attributes[14][c], 0x0C) << c;
    EXPECT_EQ(editing.attributes[14][23], 0x0B);
    EXPECT_TRUE(editing.cursorVisible);
    const Snapshot& after = snapshots()[2];
    for (int c = 24; c <= 27; ++c) EXPECT_EQ(after.attributes[14][c], 0x0E) << c;
    EXPECT_FALSE(after.cursorVisible);
}

TEST_F(ConfigScreen, RefusedLineCountIsAskedAgain) {
    // Enter keeps the length, 5 is refused with one bell, and 3 is then taken by the same
    // question. The first Esc ends the pass at the mode prompt, the second leaves the screen.
    ASSERT_TRUE(run("F2 Enter \"5\" Enter \"3\" Enter Esc Esc"));
    EXPECT_EQ(configuration.lineCount, 3);
    EXPECT_EQ(bells(), 1u);
}

TEST_F(ConfigScreen, OneLineForcesNormalWithoutAskingTheMode) {
    // After "1" the next question is the model: "7" would be refused by the mode question.
    ASSERT_TRUE(run("F2 Enter \"1\" Enter \"7\" Enter \"s\" Enter Esc"));
    EXPECT_EQ(configuration.lineCount, 1);
    EXPECT_EQ(configuration.displayMode, 'N');
    EXPECT_EQ(configuration.signModel, '7');
    EXPECT_EQ(configuration.linkKind, 'S');
    EXPECT_EQ(bells(), 0u);
    // The keys before it are F2, Enter, 1 and Enter, so snapshot 4 is the model question, waiting
    // for the 7. The answer is typed on row 19, but the model's field on row 14 turns light red
    // while it is asked.
    const Snapshot& model = snapshots()[4];
    EXPECT_EQ(model.rows[19].substr(5, 46), "Input 3-ALDER, 4-BIRCH, 6-CEDAR, or 7-MAPLE - ");
    EXPECT_EQ(model.attributes[14][69], 0x0C);
    EXPECT_EQ(row(14).substr(46, 13), "MODE - NORMAL");
    EXPECT_EQ(row(14).substr(61, 13), "MODEL - MAPLE");
    EXPECT_EQ(row(19), blanks(80)) << "the prompt line is blanked after each answer";
}

TEST_F(ConfigScreen, PromptedAnswersInEitherCaseJudgedByTheirFirstCharacter) {
    struct Case {
        const char *mode, *model, *link;
        char displayMode, signModel, linkKind, dial;
        std::uint16_t divisor;
    };
    // Longer answers such as "nx" or "74" count by their first character alone. Only P selects
    // pulse dialling; a direct link (S) leaves the dial method at T and takes the direct divisor
    // 0x0C instead of the modem's 0x30. The last row confirms each prompt empty and keeps M, 3 and
    // T.
    const Case cases[] = {
        {"n", "4", "p", 'N', '4', 'P', 'P', 0x30},    {"m", "6", "s", 'M', '6', 'S', 'T', 0x0C},
        {"N", "7", "t", 'N', '7', 'T', 'T', 0x30},    {"M", "3", "P", 'M', '3', 'P', 'P', 0x30},
        {"nx", "74", "Px", 'N', '7', 'P', 'P', 0x30}, {"m9", "3z", "s1", 'M', '3', 'S', 'T', 0x0C},
        {"", "", "", 'M', '3', 'T', 'T', 0x30},
    };
    for (const auto& c : cases) {
        SetUp();
        // A value that no link choice produces. With the usual 0x30 here, a divisor left alone
        // could not be told from one set again.
        configuration.linkDivisor = 0x1111;
        std::string script =
            "F2 Enter Enter " + typed(c.mode) + typed(c.model) + typed(c.link) + "Esc";
        ASSERT_TRUE(run(script)) << script;
        EXPECT_EQ(configuration.displayMode, c.displayMode) << script;
        EXPECT_EQ(configuration.signModel, c.signModel) << script;
        EXPECT_EQ(configuration.linkKind, c.linkKind) << script;
        EXPECT_EQ(dialMethod, c.dial) << script;
        if (*c.link)
            EXPECT_EQ(configuration.linkDivisor, c.divisor) << script;
        else
            EXPECT_EQ(configuration.linkDivisor, 0x1111) << "nothing typed keeps: " << script;
        EXPECT_EQ(bells(), 0u) << script;
    }
}

TEST_F(ConfigScreen, RefusedAnswerBeepsStepsBackAndIsAskedAgain) {
    ASSERT_TRUE(run("F2 Enter Enter \"x\" Enter \"n\" Enter Enter Enter Esc"));
    EXPECT_EQ(configuration.displayMode, 'N');
    EXPECT_EQ(bells(), 1u);
    // Asked again: the prompt still shown, the cursor back on the refused character.
    const Snapshot& again = snapshots()[5];
    // The prompt is 41 characters from column 5, so the answer stands in column 46. The cursor
    // returns there with the x still visible, and the next character typed replaces it.
    const std::string prompt = "Input \"N\" for normal or \"M\" for matrix - ";
    EXPECT_EQ(again.rows[19].substr(5, prompt.size() + 1), prompt + "x");
    EXPECT_EQ(again.cursor,
              (platform::CursorPos{19, static_cast<std::uint8_t>(5 + prompt.size())}));
    EXPECT_TRUE(again.cursorVisible);
}

TEST_F(ConfigScreen, EscapeAtAPromptEndsThePass) {
    // ESC at the MODEL question: the model and the link are not asked.
    ASSERT_TRUE(run("F2 \"96\" Enter Enter \"n\" Enter Esc Esc"));
    EXPECT_EQ(configuration.signLength, 96);
    EXPECT_EQ(configuration.displayMode, 'N');
    EXPECT_EQ(configuration.signModel, '3');
    EXPECT_EQ(configuration.linkKind, 'T');
    const Snapshot& after = snapshots().back();
    EXPECT_EQ(after.rows[19], blanks(80));
    EXPECT_EQ(after.attributes[14][69], 0x0E);
    EXPECT_FALSE(after.cursorVisible);
    EXPECT_EQ(after.rows[14].substr(46, 13), "MODE - NORMAL");
    EXPECT_EQ(bells(), 0u);
}

TEST_F(ConfigScreen, EscapeMidwayThroughAltCKeepsTheConfirmedFieldsUnsaved) {
    // Alt-C starts at the sales order, whereas F2 starts at the length. Each Enter stores its
    // field in the record at once, so the two confirmed texts survive; QQ was never confirmed and
    // is dropped.
    ASSERT_TRUE(run("Alt-C \"AB\" Enter \"XYZ\" Enter \"QQ\" Esc Esc"));
    EXPECT_EQ(std::string(configuration.salesOrder.begin(), configuration.salesOrder.end()),
              "AB    ");
    EXPECT_EQ(std::string(configuration.customer[0].begin(), configuration.customer[0].end()),
              "XYZ" + blanks(29));
    EXPECT_EQ(configuration.customer[1], ConfigRecord{}.customer[1]);
    EXPECT_EQ(configuration.signLength, 80);
    EXPECT_FALSE(folder_.exists("MQ900.CFG"));
    EXPECT_EQ(dataChanged, kFlagClear) << "ESC in a field clears the flag";
    // The screen shows the record again: the abandoned "QQ" is gone.
    const Snapshot& after = snapshots().back();
    EXPECT_EQ(after.rows[4].substr(21, 6), "AB    ");
    EXPECT_EQ(after.rows[6].substr(12, 3), "XYZ");
    EXPECT_EQ(after.rows[7], blanks(80));
}

TEST_F(ConfigScreen, AltCWalksEveryFieldInTurn) {
    // Twelve answers: the sales order, three customer lines, three installer lines, then the five
    // questions that F2 asks. The pass ends by itself after the link, so one Esc is enough to
    // leave the screen.
    ASSERT_TRUE(
        run("Alt-C \"S1\" Enter \"C1\" Enter \"C2\" Enter \"C3\" Enter \"I1\" Enter "
            "\"I2\" Enter \"I3\" Enter \"96\" Enter \"4\" Enter \"n\" Enter \"4\" Enter "
            "\"p\" Enter Esc"));
    const auto& r = configuration;
    EXPECT_EQ(std::string(r.salesOrder.begin(), r.salesOrder.begin() + 2), "S1");
    const char* lines[] = {"C1", "C2", "C3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(std::string(r.customer[i].begin(), r.customer[i].begin() + 2), lines[i]);
        // Each line gets its own digit, so a line stored in the wrong place or skipped would show.
        EXPECT_EQ(r.installer[i][0], 'I');
        EXPECT_EQ(r.installer[i][1], static_cast<char>('1' + i));
    }
    EXPECT_EQ(r.signLength, 96);
    EXPECT_EQ(r.lineCount, 4);
    EXPECT_EQ(r.displayMode, 'N');
    EXPECT_EQ(r.signModel, '4');
    EXPECT_EQ(r.linkKind, 'P');
    EXPECT_EQ(bells(), 0u);
    EXPECT_EQ(dataChanged, kFlagSet) << "accepted field edits set the flag";
}

// --- Saving
// ---------------------------------------------------------------------------------------

TEST_F(ConfigScreen, SaveWritesTheRecordByteForByte) {
    // The script has no Esc: a successful save leaves the screen by itself. After a failed save
    // the screen stays up and an Esc is needed, as the read-only test shows.
    ASSERT_TRUE(run("F2 \"128\" Enter \"3\" Enter \"n\" Enter \"6\" Enter \"s\" Enter F5"));
    const auto file = folder_.readFile("MQ900.CFG");
    ASSERT_EQ(file.size(), 208u);
    // The link is set up again after the file is written, and on this direct link that leaves
    // the record on the second port; the file keeps the port the record had when it was saved.
    EXPECT_EQ(configuration.portBase, 0x3E8);
    // Only the port is taken from the file, so every other byte is still compared with the record
    // in memory.
    ConfigRecord saved = configuration;
    ConfigRecord fromFile;
    decodeConfigOver(file, fromFile);
    saved.portBase = fromFile.portBase;
    EXPECT_EQ(file, fileImage(saved));
    // The length follows the 198 bytes of text, low byte first: 128 is stored as 128, 0. The
    // divisor in the last two bytes has the same order.
    EXPECT_EQ(file[198], 128);
    EXPECT_EQ(file[199], 0);
    EXPECT_EQ(file[200], 3) << "the number of lines, not its digit";
    EXPECT_EQ(file[201], 'N');
    EXPECT_EQ(file[202], '6');
    EXPECT_EQ(file[203], 'S');
    EXPECT_EQ(file[206], 0x0C);
    EXPECT_EQ(file[207], 0x00);
    EXPECT_EQ(dataChanged, kFlagSet);
    EXPECT_EQ(row(21).substr(10, 35), "Updating system configuration file.");
    EXPECT_EQ(snapshots().size(), 14u) << "one key asked for each of the script's 14";
}

TEST_F(ConfigScreen, SavedLinkDivisorFollowsTheLinkKind) {
    struct Case {
        const char* link;
        std::uint16_t modem, direct, divisor;
    };
    // A direct link saves the direct divisor, and both kinds of modem link save the modem's. In
    // the last two rows the divisors are equal, so the link kind makes no difference.
    const Case cases[] = {
        {"s", 0x30, 0x0C, 0x0C}, {"t", 0x30, 0x0C, 0x30}, {"p", 0x30, 0x0C, 0x30},
        {"s", 0x60, 0x60, 0x60}, {"t", 0x60, 0x60, 0x60},
    };
    for (const auto& c : cases) {
        SetUp();
        modemDivisor = c.modem;
        directDivisor = c.direct;
        ASSERT_TRUE(run(std::string("F2 Enter Enter Enter Enter \"") + c.link + "\" Enter F5"));
        const auto file = folder_.readFile("MQ900.CFG");
        ASSERT_EQ(file.size(), 208u);
        EXPECT_EQ(file[206] | file[207] << 8, c.divisor) << c.link << " modem " << c.modem;
    }
}

TEST_F(ConfigScreen, SaveOntoAReadOnlyFolderKeepsTheOldFileAndSaysSo) {
    ConfigRecord old;
    old.signLength = 112;
    folder_.writeFile("MQ900.CFG", fileImage(old));
    // Without write permission on the folder no file can be created or replaced in it, while the
    // existing one can still be read for the comparison.
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
    ASSERT_TRUE(run("F2 \"96\" Enter Esc F5 Esc"));
    EXPECT_EQ(folder_.readFile("MQ900.CFG"), fileImage(old));
    // The old file must be the only entry, so a failed save leaves no partly written file behind.
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"MQ900.CFG"});
    const Snapshot& failed = snapshots().back();  // still on the screen after F5
    EXPECT_EQ(failed.rows[21],
              RowBuilder{}
                  .at(10, "Cannot write .\\MQ900.CFG (write-protected) - configuration NOT saved.")
                  .row);
    EXPECT_EQ(failed.attributes[21][10], 0x0C);
    EXPECT_EQ(failed.bells, 1u);
    EXPECT_EQ(dataChanged, kFlagClear);
    EXPECT_EQ(configuration.signLength, 96) << "the edit stays in memory";
}

TEST_F(ConfigScreen, AFailedSaveNamesWhatTheHostReported) {
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& folder)> make;
        int syncError;
        const char* reason;
    } cases[] = {
        {"a folder in the file's place",
         [](const std::filesystem::path& f) { std::filesystem::create_directory(f / "MQ900.CFG"); },
         0, "is a folder"},
        {"the disk failing as the file is synced", [](const std::filesystem::path&) {}, EIO,
         "disk I/O error"},
        {"the disk full as the file is synced", [](const std::filesystem::path&) {}, ENOSPC,
         "disk full"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        c.make(folder_.path());
        const int syncError = c.syncError;
        // The sync error is set inside the program because it belongs to the machine, which run()
        // creates anew; set before the call, it would go to the previous one. Zero simulates
        // nothing, so the first case fails through the folder alone.
        ASSERT_TRUE(run("F2 \"96\" Enter Esc F5 Esc", [syncError] {
            platform::Machine::current().files().simulateSyncError = syncError;
            configurationScreen();
        }));
        EXPECT_EQ(snapshots().back().rows[21],
                  RowBuilder{}
                      .at(10, std::string("Cannot write .\\MQ900.CFG (") + c.reason +
                                  ") - configuration NOT saved.")
                      .row);
        // Also removes an empty directory, so the folder made by the first case does not stay in
        // the way.
        std::filesystem::remove(folder_.path() / "MQ900.CFG");
    }
}

TEST_F(ConfigScreen, AltPOpensTheSecurityMaintenanceThenPaintsTheScreenAgain) {
    // The read-only folder is only a means to leave a message on row 21. That row is blank again
    // after the maintenance screen, which shows that the whole screen was painted anew and not
    // just its title.
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0555), 0);
    ASSERT_TRUE(run("F5 Alt-P Esc Esc"));
    EXPECT_NE(snapshots()[1].rows[21], blanks(80));
    EXPECT_EQ(snapshots()[2].rows[3],
              RowBuilder{}.at(15, "GLOWMARQUEE SECURITY PASSWORD MAINTENANCE").row);
    EXPECT_EQ(snapshots()[3].rows[21], blanks(80));
    EXPECT_EQ(snapshots()[3].rows[0], RowBuilder{}.at(26, "--- SYSTEM CONFIGURATION ---").row);
}

// --- Loading at start-up
// --------------------------------------------------------------------------

TEST_F(ConfigScreen, LoadReadsTheFileWithoutTheScreen) {
    ConfigRecord stored;
    stored.signLength = 160;
    stored.linkKind = 'P';
    folder_.writeFile("MQ900.CFG", fileImage(stored));
    // The empty script proves that no key is needed: had the load asked for one, there would be a
    // snapshot. The dial method is set from the loaded link kind without a visit to the screen.
    ASSERT_TRUE(run("", loadConfiguration));
    EXPECT_TRUE(snapshots().empty());
    EXPECT_EQ(configuration.signLength, 160);
    EXPECT_EQ(dialMethod, 'P');
}

TEST_F(ConfigScreen, LoadOfAShortFileKeepsTheDefaultsBeyondIt) {
    ConfigRecord stored;
    stored.salesOrder.fill('9');
    stored.signLength = 176;
    stored.linkKind = 'S';
    auto image = fileImage(stored);
    // 198 bytes of text and the low byte of the length remain. The link kind S lies beyond the cut
    // and never reaches the record.
    image.resize(199);  // half of the length
    folder_.writeFile("MQ900.CFG", image);
    configuration.portBase = 0x1234;  // left from an earlier start in this process
    // The port and link set here must not survive: what the file does not cover comes from a fresh
    // record, not from the values already in memory.
    configuration.linkKind = 'S';
    ASSERT_TRUE(run("", loadConfiguration));
    EXPECT_EQ(configuration.salesOrder, stored.salesOrder);
    EXPECT_EQ(configuration.portBase, 0);
    // The low byte comes from the file and the high byte from the default 80, which is 0, so the
    // result is 176, the same as from the full file.
    EXPECT_EQ(configuration.signLength, (80 & 0xFF00) | 176);
    EXPECT_EQ(configuration.linkKind, 'T');
    EXPECT_EQ(dialMethod, 'T');
}

TEST_F(ConfigScreen, MissingFileShowsTheMessageThenTheScreen) {
    // Space answers the message and Esc leaves the configuration screen without saving, so the
    // load goes on with the defaults and writes no file.
    ASSERT_TRUE(run("Space Esc", loadConfiguration));
    ASSERT_EQ(snapshots().size(), 2u);
    bool messageShown = false;
    // The message must start in column 0, but its row is left open, so all rows are searched.
    for (const auto& r : snapshots()[0].rows)
        if (r.find("No configuration file found .....Press any key to continue - ") == 0)
            messageShown = true;
    EXPECT_TRUE(messageShown);
    EXPECT_EQ(snapshots()[1].rows[0], RowBuilder{}.at(26, "--- SYSTEM CONFIGURATION ---").row);
    EXPECT_EQ(row(19).substr(10, 18), "Load continuing - ");
    EXPECT_FALSE(folder_.exists("MQ900.CFG"));
    EXPECT_EQ(encodeConfig(configuration), encodeConfig(ConfigRecord{}));
}

TEST_F(ConfigScreen, MissingFileScreenCanSaveTheFirstFile) {
    // After the message is dismissed, the three bare Enters keep the line count, mode and model.
    // F5 then saves and returns control to the load, which continues with the new pulse setting.
    ASSERT_TRUE(run("Space F2 \"64\" Enter Enter Enter Enter \"p\" Enter F5", loadConfiguration));
    const auto file = folder_.readFile("MQ900.CFG");
    ASSERT_EQ(file.size(), 208u);
    EXPECT_EQ(file[198], 64);
    EXPECT_EQ(file[203], 'P');
    EXPECT_EQ(dialMethod, 'P');
    EXPECT_EQ(row(19).substr(10, 18), "Load continuing - ");
}

}  // namespace
}  // namespace gm::config
