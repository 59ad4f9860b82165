// The ANSI bytes that bring the terminal from one screen to the next, replayed through a small
// terminal model: what it shows afterwards must be the screen, and only changed cells are sent.

#include "tty/ansi_output.h"

#include <gtest/gtest.h>

#include <random>
#include <string_view>

#include "platform/screen_image.h"

namespace gm::tty {
namespace {

// Enough of a terminal for what drawScreen sends: CUP, SGR (0, 16 colours and 24-bit), cursor
// shown/hidden, cursor shape, UTF-8 characters.
struct TerminalModel {
    TermScreen screen;
    // Counted from 0, while the escape sequences count from 1.
    int row = 0, column = 0;
    // -1 means no colour has been set yet, or the last one was not a CGA colour. Writing a
    // character while fg is -1 fails the test.
    int fg = -1, bg = -1;
    int cellsWritten = 0;
    int moves = 0;

    // Only an exact match with one of the 16 palette entries counts; a shade that is slightly off
    // gives -1.
    static int cgaFromRgb(int r, int g, int b) {
        for (int i = 0; i < 16; ++i) {
            const auto& c = platform::kCgaColours[static_cast<std::size_t>(i)];
            if (c.r == r && c.g == g && c.b == b) return i;
        }
        return -1;
    }
    static int cgaFromAnsi(int n) {
        // ANSI numbers colours with red as 1 and blue as 4, CGA the other way round, so bits 0 and
        // 2 change places: ANSI 1 (red) is CGA 4, ANSI 3 is CGA 6. The index must be 0 to 7.
        static constexpr int kCgaOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
        return kCgaOfAnsi[n];
    }

    // Takes the parameters in order, since one sequence may set both colours. For "93;44", 93 - 90
    // = 3 becomes 6 + 8 = 14, and 44 - 40 = 4 becomes background 1.
    void sgr(const std::vector<int>& p) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            int n = p[i];
            if (n == 0) {
                fg = bg = -1;
            } else if (n >= 30 && n <= 37) {
                fg = cgaFromAnsi(n - 30);
            } else if (n >= 90 && n <= 97) {
                fg = cgaFromAnsi(n - 90) + 8;
            } else if (n >= 40 && n <= 47) {
                bg = cgaFromAnsi(n - 40);
            } else if (n >= 100 && n <= 107) {
                bg = cgaFromAnsi(n - 100) + 8;
            } else if ((n == 38 || n == 48) && i + 4 < p.size() && p[i + 1] == 2) {
                int c = cgaFromRgb(p[i + 2], p[i + 3], p[i + 4]);
                (n == 38 ? fg : bg) = c;
                // Steps over the 2 and the three colour parts. Otherwise a part such as 85 would
                // be read as an SGR code of its own.
                i += 4;
            } else {
                ADD_FAILURE() << "unexpected SGR " << n;
            }
        }
    }

    // Screen, position and colours are kept between calls, so the output for a change can be
    // applied on top of the screen before it. A failed ASSERT leaves only this function, not the
    // test that called it.
    void apply(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1B) {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[');
                std::size_t j = i + 2;
                std::string params;
                // A sequence ends at its first byte from 40h to 7Eh; what comes before is its
                // parameter text.
                while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7E))
                    params += bytes[j++];
                ASSERT_LT(j, bytes.size());
                char final = bytes[j];
                i = j + 1;
                // Starts with one zero, so a sequence without numbers counts as parameter 0. Other
                // characters, such as the question mark in "?25", are skipped, which is why the
                // cursor sequences below compare params itself.
                std::vector<int> p{0};
                for (char c : params) {
                    if (c == ';')
                        p.push_back(0);
                    else if (c >= '0' && c <= '9')
                        p.back() = p.back() * 10 + (c - '0');
                }
                if (final == 'H') {
                    // "25;6" becomes row 24, column 5. A missing column means the first one.
                    row = p[0] - 1;
                    column = p.size() > 1 ? p[1] - 1 : 0;
                    ++moves;
                } else if (final == 'm') {
                    sgr(p);
                } else if (params == "?25" && (final == 'h' || final == 'l')) {
                    screen.cursorShown = final == 'h';
                } else if (final == 'q') {
                    screen.blockCursor = params == "1 ";
                } else {
                    ADD_FAILURE() << "unexpected sequence " << params << final;
                }
                continue;
            }
            // The lead byte tells how many bytes follow, and the mask keeps its payload bits: 1Fh,
            // 0Fh or 07h for one, two or three more. For E2 94 82, E2h gives 2, then 94h and 82h
            // add six bits each, making U+2502.
            int more = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
            char32_t c = more == 0 ? b : b & (0x3F >> more);
            for (int k = 1; k <= more; ++k)
                c = c << 6 |
                    (static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]) & 0x3F);
            i += static_cast<std::size_t>(more) + 1;
            ASSERT_TRUE(row >= 0 && row < TermScreen::kRows && column >= 0 &&
                        column < TermScreen::kColumns)
                << "character written outside the screen at " << row << "," << column;
            ASSERT_GE(fg, 0) << "character written before its colours";
            screen.at(row, column) =
                TermCell{c, static_cast<std::uint8_t>(fg), static_cast<std::uint8_t>(bg)};
            // There is no wrap at the right edge: after column 79 the column is 80, and the next
            // character fails the range check unless a move comes first.
            ++column;
            ++cellsWritten;
        }
        // The terminal's cursor stands wherever the last character or move left it, so output that
        // shows a cursor must end in its right place.
        screen.cursorRow = row;
        screen.cursorColumn = column;
    }
};

// The characters take one, two or three bytes in UTF-8, and colours and cursor cover their whole
// ranges. The caller's seed makes the screens the same on each run.
TermScreen randomScreen(std::mt19937& rng) {
    static constexpr char32_t kChars[] = {U'A',      U'z',      U' ',      U'\u2502',
                                          U'\u2588', U'\u263A', U'\u28FF', U'\u00E9'};
    TermScreen s;
    for (TermCell& c : s.cells) {
        c.ch = kChars[rng() % std::size(kChars)];
        c.fg = static_cast<std::uint8_t>(rng() % 16);
        c.bg = static_cast<std::uint8_t>(rng() % 16);
    }
    s.cursorShown = rng() % 2;
    s.cursorRow = static_cast<int>(rng() % 25);
    s.cursorColumn = static_cast<int>(rng() % 80);
    s.blockCursor = rng() % 2;
    return s;
}

void expectShows(const TerminalModel& t, const TermScreen& want, const char* what) {
    for (int r = 0; r < TermScreen::kRows; ++r)
        for (int c = 0; c < TermScreen::kColumns; ++c)
            ASSERT_EQ(t.screen.at(r, c), want.at(r, c)) << what << ": cell " << r << "," << c;
    EXPECT_EQ(t.screen.cursorShown, want.cursorShown) << what;
    EXPECT_EQ(t.screen.blockCursor, want.blockCursor) << what;
    // A hidden cursor may stand anywhere, so its position is compared only when it is shown.
    if (want.cursorShown) {
        EXPECT_EQ(t.row, want.cursorRow) << what;
        EXPECT_EQ(t.column, want.cursorColumn) << what;
    }
}

TEST(DrawScreen, AWholeScreenAndThenItsChanges) {
    for (ColourDepth depth : {ColourDepth::Sixteen, ColourDepth::TrueColour}) {
        std::mt19937 rng(depth == ColourDepth::Sixteen ? 1 : 2);
        TerminalModel t;
        TermScreen first = randomScreen(rng);
        t.apply(drawScreen(nullptr, first, depth));
        expectShows(t, first, "first screen");
        // With no previous screen every cell is sent: 25 * 80 = 2000.
        EXPECT_EQ(t.cellsWritten, 2000);

        TermScreen second = first;
        // Columns 7 and 8 of row 3 are neighbours and form one run, and the bottom-right cell is
        // another. With the cursor's own move that makes the 3 moves expected below.
        second.at(3, 7) = TermCell{U'Q', 12, 1};
        second.at(3, 8) = TermCell{U'R', 12, 1};
        second.at(24, 79) = TermCell{U'\u2554', 3, 0};
        // The random first screen may have a hidden cursor; showing it here makes sure the final
        // cursor move is needed.
        second.cursorShown = true;
        second.cursorRow = 10;
        second.cursorColumn = 2;
        // Only the counters start again. The model's screen must stay, because the next output
        // holds nothing but the differences from it.
        t.cellsWritten = t.moves = 0;
        t.apply(drawScreen(&first, second, depth));
        expectShows(t, second, "changed cells");
        EXPECT_EQ(t.cellsWritten, 3) << "only changed cells are written";
        EXPECT_EQ(t.moves, 3) << "a move for each run and one for the cursor";

        TermScreen third = randomScreen(rng);
        t.apply(drawScreen(&second, third, depth));
        expectShows(t, third, "another random screen");
    }
}

// Passing the same screen twice must give no bytes at all, not even a cursor move or a colour
// reset.
TEST(DrawScreen, NothingChangedSendsNothing) {
    std::mt19937 rng(3);
    TermScreen s = randomScreen(rng);
    EXPECT_EQ(drawScreen(&s, s, ColourDepth::Sixteen), "");
}

TEST(DrawScreen, CursorAloneMovesOrHides) {
    TermScreen a;
    a.cursorShown = true;
    a.cursorRow = 24;
    TermScreen b = a;
    b.cursorColumn = 5;
    EXPECT_EQ(drawScreen(&a, b, ColourDepth::Sixteen), "\x1b[25;6H");
    TermScreen c = b;
    c.cursorShown = false;
    EXPECT_EQ(drawScreen(&b, c, ColourDepth::Sixteen), "\x1b[?25l");
    // The position is sent again although both screens have the same one, and before the cursor is
    // shown, so it does not appear in a wrong place first.
    EXPECT_EQ(drawScreen(&c, b, ColourDepth::Sixteen), "\x1b[25;6H\x1b[?25h");
}

TEST(SgrColours, SixteenAndTrueColour) {
    struct Case {
        std::uint8_t fg, bg;
        ColourDepth depth;
        const char* sgr;
    };
    // CGA 6 is ANSI 3, hence 33, and 14 is its bright form, hence 93. In true colour, 6 is the
    // palette's brown with green at 85, not 170.
    const Case cases[] = {
        {7, 0, ColourDepth::Sixteen, "37;40"},
        {14, 1, ColourDepth::Sixteen, "93;44"},
        {6, 4, ColourDepth::Sixteen, "33;41"},
        {8, 15, ColourDepth::Sixteen, "90;107"},
        {11, 12, ColourDepth::Sixteen, "96;101"},
        {3, 5, ColourDepth::Sixteen, "36;45"},
        {11, 0, ColourDepth::TrueColour, "38;2;85;255;255;48;2;0;0;0"},
        {6, 1, ColourDepth::TrueColour, "38;2;170;85;0;48;2;0;0;170"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sgrColours(c.fg, c.bg, c.depth), c.sgr) << int(c.fg) << "/" << int(c.bg);
}

}  // namespace
}  // namespace gm::tty
