/*
 * Checks the pure step from a list place and a cursor key to the next place, with no screen
 * involved. Places 0 to 99 stand for graphics 101 to 200, ten to a page, and movement wraps at
 * both ends.
 */
#include <gtest/gtest.h>

#include "console/console.h"
#include "directories/graphic_list_moves.h"

namespace gm::directories {
namespace {

namespace Key = console::Key;

TEST(GraphicListMoves, EveryCursorKeyAtThePageEdges) {
    struct Case {
        const char* what;
        int place;
        std::uint16_t key;
        ListMove expect;
    };
    // The first flag asks for the page to be shown again, the second marks a key that cannot move.
    // PgUp from 3 gives (3 + 90) % 100 = 93; Home sets the first flag even when already on 101.
    const Case cases[] = {
        {"Down inside a page", 3, Key::Down, {4, false, false}},
        {"Down on 110 shows page 2", 9, Key::Down, {10, true, false}},
        {"Down on 200 wraps to 101", 99, Key::Down, {0, true, false}},
        {"Up inside a page", 4, Key::Up, {3, false, false}},
        {"Up on 111 shows page 1", 10, Key::Up, {9, true, false}},
        {"Up on 101 wraps to 200", 0, Key::Up, {99, true, false}},
        {"PgUp on 104 goes to 194", 3, Key::PgUp, {93, true, false}},
        {"PgUp on 125", 24, Key::PgUp, {14, true, false}},
        {"PgDn on 195 goes to 105", 94, Key::PgDn, {4, true, false}},
        {"PgDn on 125", 24, Key::PgDn, {34, true, false}},
        {"Home", 57, Key::Home, {0, true, false}},
        {"Home on 101", 0, Key::Home, {0, true, false}},
        {"End", 57, Key::End, {99, true, false}},
        {"Alt+PgUp", 57, Key::AltPgUp, {50, false, false}},
        {"Alt+PgUp at the top", 50, Key::AltPgUp, {50, false, true}},
        {"Alt+PgDn", 51, Key::AltPgDn, {59, false, false}},
        {"Alt+PgDn at the bottom", 59, Key::AltPgDn, {59, false, true}},
    };
    for (const Case& c : cases) {
        auto m = graphicListMove(c.place, c.key);
        // An empty result must stop the test before it is dereferenced.
        ASSERT_TRUE(m.has_value()) << c.what;
        EXPECT_EQ(*m, c.expect) << c.what;
    }
}

TEST(GraphicListMoves, OtherKeysAreNoMoves) {
    // No value means the key is left to the caller.
    for (std::uint16_t key : {Key::F2, Key::F4, Key::Left, Key::Right, std::uint16_t{0x011B},
                              std::uint16_t{0x1C0D}, std::uint16_t{0x8400}})
        EXPECT_FALSE(graphicListMove(5, key).has_value()) << std::hex << key;
}

}  // namespace
}  // namespace gm::directories
