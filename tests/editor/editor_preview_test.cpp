// The simulated sign above the editor: what typing, cursor moves and review playback show.

#include <gtest/gtest.h>

#include "editor_station.h"

namespace gm::message {
namespace {

using testing::EditorStationTest;

class EditorPreviewSign : public EditorStationTest {
  protected:
    std::vector<std::uint8_t> signAfter(const std::string& keys) {
        SetUp();
        std::vector<std::uint8_t> sign;
        create("SIGN", keys, [&] { sign = signPixels(); });
        return sign;
    }
};

TEST_F(EditorPreviewSign, TypedCharactersAppearOnTheSign) {
    std::size_t empty = 0, one = 0, two = 0;
    create("SIGN", "", [&] { empty = litDots(); });
    SetUp();
    create("SIGN", "\"A\"", [&] { one = litDots(); });
    SetUp();
    create("SIGN", "\"AW\"", [&] { two = litDots(); });
    EXPECT_EQ(empty, 0u);
    EXPECT_GT(one, 0u);
    EXPECT_GT(two, one);
}

TEST_F(EditorPreviewSign, CursorMovesShowTheMessageUpToTheCursor) {
    struct Case {
        const char* moved;
        const char* typed;  // what the sign shows instead
    };
    const Case cases[] = {
        {"\"AB\" Left", "\"A\""},
        {"\"ABC\" Left Left", "\"A\""},
        {"\"AB\" Backspace", "\"A\""},
        {"\"AB\" Home", ""},
        {"\"AB\" Home Right", ""},  // the mode code only
        {"\"AB\" Home Right Right", "\"A\""},
        {"\"AB\" Left End", "\"AB\""},
        {"\"AB\" Enter \"CD\" Left", "\"AB\" Enter \"C\""},
        // Cells 1-42 typed, the cursor on 43; Up puts it on 3: the sign shows cells 0-2.
        {"\""
         "0123456789012345678901234567890123456789"
         "AB\" Up",
         "\"01\""},
    };
    for (const Case& c : cases) {
        const auto moved = signAfter(c.moved);
        const auto typed = signAfter(c.typed);
        EXPECT_EQ(moved, typed) << c.moved << " against " << c.typed;
    }
}

TEST_F(EditorPreviewSign, AReplayDoesNotRingTheBellOfAFullLine) {
    const std::string full = "\"" + std::string(30, 'W') + "\"";
    create("FULL", full, [] {});
    const std::size_t typing = bells();
    SetUp();
    create("FULL", full + " Left Left", [] {});
    EXPECT_GT(typing, 0u);  // a full line rings as it is typed
    EXPECT_EQ(bells(), typing);
}

TEST_F(EditorPreviewSign, ReviewPlaysTheSavedMessage) {
    std::size_t shown = 0;
    create("PLAY", "\"AB\" Enter F5 wait=2", [&] {
        shown = litDots();
        EXPECT_EQ(text(8, 27, 11), "REVIEW MODE");
    });
    EXPECT_GT(shown, 0u);
}

TEST_F(EditorPreviewSign, ReviewKeysReachTheEditorDuringPlayback) {
    addMessage("OLD",
               "\x97"
               "AB\x0D\x80");
    EXPECT_TRUE(review("OLD", "F3 Esc"));
    EXPECT_EQ(bells(), 1u);
    SetUp();
    addMessage("OLD",
               "\x97"
               "AB\x0D\x80");
    review("OLD", "F2", [&] {
        EXPECT_EQ(text(8, 27, 11), "EDIT MODE  ");
        EXPECT_EQ(litDots(), 0u);  // edit mode starts with the sign reset, cursor at cell 0
    });
}

}  // namespace
}  // namespace gm::message
