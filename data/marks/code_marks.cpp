// The editor's marks for the control codes. In the drawings '+' is a pixel in the symbol
// colour (green), '#' one in the character colour (brown), '.' a dark pixel. Marks keep to the
// upper left 7 by 7 pixels, as the PC's own characters do, so that neighbouring cells stay
// apart; only the cursor block of 99h fills the whole cell.

#include "data/code_marks.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "data/glyph_table.h"
#include "data/message_codes.h"

namespace gm::data {
namespace {

// Builds the table of editor marks from text drawings and serves it by code. The first call of
// codeMarks runs assembleMarks, which turns each drawing into two bit masks a row, one of lit
// pixels and one of those in the character colour, and takes the bold digits from the sign's
// glyphs. Position in the table stands for the code, so the drawings must follow code order
// without a gap; the build checks this and throws std::logic_error when a drawing or the order is
// wrong. After that, codeMark is a range check and an index into the shared table.
struct MarkDrawing {
    uint8_t code;
    // Both builders copy this unchanged into the mark; it is a blank for the unused 94h and B0h.
    char32_t standIn;
    std::string_view pixels;  // 8 rows of 8, or empty for a bold digit taken from the glyphs
};

constexpr uint8_t FIRST_BOLD_DIGIT_MARK = 0xA0;
constexpr uint8_t FIRST_BOLD_DIGIT_GLYPH = 0x10;

// Stand-ins: travel speeds as circled digits, line selects as parenthesised digits, line
// moves as digits with a full stop, bold digits as negative circled digits.
constexpr MarkDrawing DRAWINGS[] = {
    {0x80, U'Σ', R"(
+++++++.
.+....+.
..+.....
...+....
..+.....
.+....+.
+++++++.
........)"},
    {0x81, U'①', R"(
+++..#..
.+..##..
.+...#..
.+...#..
.+...#..
.+...#..
.+..###.
........)"},
    {0x82, U'②', R"(
+++.###.
.+....#.
.+....#.
.+..###.
.+..#...
.+..#...
.+..###.
........)"},
    {0x83, U'③', R"(
+++.###.
.+....#.
.+....#.
.+..###.
.+....#.
.+....#.
.+..###.
........)"},
    {0x84, U'④', R"(
+++.#.#.
.+..#.#.
.+..#.#.
.+..###.
.+....#.
.+....#.
.+....#.
........)"},
    {0x85, U'⇑', R"(
+.....+.
+.....+.
+.....+.
#######.
+.....+.
.+...+..
..+++...
........)"},
    {0x86, U'⇓', R"(
..+++...
.+...+..
+.....+.
#######.
+.....+.
+.....+.
+.....+.
........)"},
    {0x87, U'×', R"(
+.....+.
.+...+..
..+.+...
...+....
..+.+...
.+...+..
+.....+.
........)"},
    {0x88, U'◇', R"(
...+....
..+.+...
.+...+..
+..#..+.
.+...+..
..+.+...
...+....
........)"},
    {0x89, U'»', R"(
+..+....
.+..+...
..+..+..
...+..+.
..+..+..
.+..+...
+..+....
........)"},
    {0x8A, U'↑', R"(
...+....
..+++...
.+.+.+..
+..+..+.
...+....
...+....
...+....
........)"},
    {0x8B, U'↓', R"(
...+....
...+....
...+....
+..+..+.
.+.+.+..
..+++...
...+....
........)"},
    {0x8C, U'∿', R"(
........
.+...+..
+.+.+.+.
...+....
.#...#..
#.#.#.#.
...#....
........)"},
    {0x8D, U'⇢', R"(
........
....+...
.....+..
#.#.#.+.
.....+..
....+...
........
........)"},
    {0x8E, U'■', R"(
+++++++.
+++++++.
+++++++.
+++++++.
+++++++.
+++++++.
+++++++.
........)"},
    {0x8F, U'⇤', R"(
#.......
#..+....
#.+.....
#++++++.
#.+.....
#..+....
#.......
........)"},
    {0x90, U'⇥', R"(
......#.
...+..#.
....+.#.
++++++#.
....+.#.
...+..#.
......#.
........)"},
    {0x91, U'⑴', R"(
+....#..
+...##..
+....#..
+....#..
+....#..
+....#..
+++.###.
........)"},
    {0x92, U'⑵', R"(
+...###.
+.....#.
+.....#.
+...###.
+...#...
+...#...
+++.###.
........)"},
    {0x93, U'⑶', R"(
+...###.
+.....#.
+.....#.
+...###.
+.....#.
+.....#.
+++.###.
........)"},
    {0x94, U' ', R"(
........
........
........
........
........
........
........
........)"},
    {0x95, U'Ⓤ', R"(
++...++.
++...++.
++...++.
++...++.
++...++.
++...++.
.+++++..
........)"},
    {0x96, U'Ⓦ', R"(
++...++.
++...++.
++.+.++.
++.+.++.
+++++++.
+++.+++.
++...++.
........)"},
    {0x97, U'┃', R"(
...+....
...+....
...+....
...+....
...+....
...+....
...+....
........)"},
    {0x98, U'·', R"(
........
........
........
...##...
...##...
........
........
........)"},
    {0x99, U'█', R"(
########
########
########
########
########
########
########
########)"},
    {0x9A, U'◷', R"(
..+++...
.+.#.+..
+..#..+.
+..##.+.
+.....+.
.+...+..
..+++...
........)"},
    {0x9B, U'℉', R"(
.#.++++.
#.#+....
.#.+....
...+++..
...+....
...+....
...+....
........)"},
    {0x9C, U'℃', R"(
.#..+++.
#.#+....
.#.+....
...+....
...+....
...+....
....+++.
........)"},
    {0x9D, U'⒈', R"(
.+...#..
+.+.##..
+.+..#..
+++..#..
+.+..#..
+.+..#..
+.+.###.
........)"},
    {0x9E, U'⒉', R"(
.+..###.
+.+...#.
+.+...#.
+++.###.
+.+.#...
+.+.#...
+.+.###.
........)"},
    {0x9F, U'⒊', R"(
.+..###.
+.+...#.
+.+...#.
+++.###.
+.+...#.
+.+...#.
+.+.###.
........)"},
    {0xA0, U'⓿', {}},
    {0xA1, U'❶', {}},
    {0xA2, U'❷', {}},
    {0xA3, U'❸', {}},
    {0xA4, U'❹', {}},
    {0xA5, U'❺', {}},
    {0xA6, U'❻', {}},
    {0xA7, U'❼', {}},
    {0xA8, U'❽', {}},
    {0xA9, U'❾', {}},
    {0xAA, U'═', R"(
........
+++++++.
+++++++.
........
+++++++.
+++++++.
........
........)"},
    {0xAB, U'⊡', R"(
+++++++.
+.....+.
+.....+.
+..#..+.
+.....+.
+.....+.
+++++++.
........)"},
    {0xAC, U'▽', R"(
+++++++.
+.....+.
.+...+..
..+.+...
...+....
...+....
...+....
........)"},
    {0xAD, U'♯', R"(
..#.#...
..#.#...
#######.
..#.#...
#######.
..#.#...
..#.#...
........)"},
    {0xAE, U'▒', R"(
++#+.++.
+.+++#+.
#+.+.++.
++++#+..
.+#++.+.
++.+++#.
+#++.++.
........)"},
    {0xAF, U'▧', R"(
+++++++.
+#....+.
+.#...+.
+..#..+.
+...#.+.
+....#+.
+++++++.
........)"},
    {0xB0, U' ', R"(
........
........
........
........
........
........
........
........)"},
    {0xB1, U'ñ', R"(
#####...
........
#...#...
##..#...
#.#.#...
#..##...
#...#...
........)"},
    {0xB2, U'Ñ', R"(
######..
........
##..##..
###.##..
######..
##.###..
##..##..
........)"},
    {0xB3, U'Ⓢ', R"(
.+++++..
++...++.
++......
.+++++..
.....++.
++...++.
.+++++..
........)"},
};

// Reads the drawing line by line and sets one bit for each lit pixel. Both masks start at zero, so
// '.' needs no action.
CodeMark markFromDrawing(const MarkDrawing& drawing) {
    CodeMark mark{drawing.code, {}, {}, drawing.standIn};
    std::string_view text = drawing.pixels;
    // A raw string that opens on the line above its first row begins with a line break, which
    // would otherwise count as an empty row and throw.
    if (!text.empty() && text.front() == '\n') text.remove_prefix(1);
    size_t row = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // The row test comes before any write to the 8-element masks, so a ninth line throws
        // instead of writing past them.
        if (row >= 8 || line.size() != 8) {
            throw std::logic_error("code mark " + std::to_string(drawing.code) +
                                   " is not 8 by 8 pixels");
        }
        for (size_t c = 0; c < 8; ++c) {
            const auto bit = static_cast<uint8_t>(0x80u >> c);
            // '#' sets the bit in both masks and '+' in rows alone, which keeps characterRows a
            // subset of rows. The top row of 81h, "+++..#..", gives E4h in rows and 04h in
            // characterRows.
            if (line[c] == '+' || line[c] == '#') mark.rows[row] |= bit;
            if (line[c] == '#') mark.characterRows[row] |= bit;
            // Without this test a mistyped character would pass silently as a dark pixel.
            if (line[c] != '+' && line[c] != '#' && line[c] != '.') {
                throw std::logic_error("code mark " + std::to_string(drawing.code) +
                                       " has a stray character");
            }
        }
        ++row;
        // The last row has no line break after it, so end is npos there. Adding 1 to npos wraps to
        // 0, and substr would hand back the same row again.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    // Catches drawings that stop early; the loop itself rejects those that are too long.
    if (row != 8) {
        throw std::logic_error("code mark " + std::to_string(drawing.code) + " is not 8 rows");
    }
    return mark;
}

// A bold digit code shows the sign's own bold digit, in the character colour, centred in
// the upper 7 columns.
CodeMark boldDigitMark(const MarkDrawing& drawing) {
    CodeMark mark{drawing.code, {}, {}, drawing.standIn};
    // The digit is the distance from A0h, and the glyphs of the bold digits follow each other in
    // the same way: A7h gives digit 7 and glyph 17h.
    const auto digit = static_cast<uint8_t>(drawing.code - FIRST_BOLD_DIGIT_MARK);
    const auto columns = glyphColumns(static_cast<uint8_t>(FIRST_BOLD_DIGIT_GLYPH + digit));
    // Holds for glyphs up to 7 columns wide. A glyph of 5 columns starts at pixel column 1; one of
    // 6 starts at 0 and leaves its spare column on the right.
    const size_t left = (7 - columns.size()) / 2;
    for (size_t c = 0; c < columns.size(); ++c) {
        for (size_t r = 0; r < 7; ++r) {
            // The glyph is stored by columns with bit 0 at the top, the mark by rows with bit 7 at
            // the left, so each bit is transposed. With left = 1, bit 0 of column 0 becomes 40h in
            // rows[0]. Bits 0 to 6 are read, which leaves the bottom row dark.
            if ((columns[c] >> r & 1) != 0) {
                mark.rows[r] = static_cast<uint8_t>(mark.rows[r] | 0x80u >> (left + c));
            }
        }
    }
    // Equal masks make colourAt return MARK_COLOUR_CHARACTER for every lit pixel.
    mark.characterRows = mark.rows;
    return mark;
}

std::vector<CodeMark> assembleMarks() {
    std::vector<CodeMark> marks;
    for (const MarkDrawing& drawing : DRAWINGS) {
        // marks.size() is the index the next mark will get, so a gap, a duplicate or a swap in
        // DRAWINGS throws here. The third entry, for example, must be 82h.
        if (drawing.code != FIRST_MARKED_CODE + marks.size()) {
            throw std::logic_error("code marks out of order at " + std::to_string(drawing.code));
        }
        // Empty text is what selects the glyph route. A mark meant to be dark, such as 94h,
        // therefore needs its 8 rows of dots.
        marks.push_back(drawing.pixels.empty() ? boldDigitMark(drawing) : markFromDrawing(drawing));
    }
    // The order test can't see entries missing at the end or added after B3h; the count, B3h - 80h
    // + 1 = 52, does.
    if (marks.size() != LAST_MARKED_CODE - FIRST_MARKED_CODE + 1u) {
        throw std::logic_error("code marks incomplete");
    }
    // Every code the code table names is one an operator can enter, so its cell must show it.
    for (const MessageCode& c : MESSAGE_CODES) {
        // hasCodeMark must come first: the code table also holds END_OF_PANEL, 0Dh, which would
        // index outside marks. The blank 94h and B0h pass because the code table doesn't name
        // them.
        if (hasCodeMark(c.code) && marks[c.code - FIRST_MARKED_CODE].blank()) {
            throw std::logic_error("code " + std::string(c.name) + " has a blank mark");
        }
    }
    return marks;
}

}  // namespace

std::span<const CodeMark> codeMarks() {
    // If the build throws, the static stays uninitialised and the next call builds again. Once
    // built, the vector isn't changed, so spans and references into it last until the program
    // ends.
    static const std::vector<CodeMark> marks = assembleMarks();
    return marks;
}

// Tells whether the table has an entry, not whether the code is in use: 94h and B0h give true.
bool hasCodeMark(uint8_t code) {
    return code >= FIRST_MARKED_CODE && code <= LAST_MARKED_CODE;
}

const CodeMark& codeMark(uint8_t code) {
    if (!hasCodeMark(code)) {
        throw std::out_of_range("no editor mark for code " + std::to_string(code));
    }
    // The span's own index isn't range-checked, hence the test above. Code 9Ah reads entry 26.
    return codeMarks()[code - FIRST_MARKED_CODE];
}

}  // namespace gm::data
