#pragma once
// The PICTURE TABLE OF CONTENTS: the 100 built-in pictures on two pages, one picked by moving a
// highlight bar. Opened by F1 inside a picture reference in the message editor, and by "[" or "{"
// in the graphic editor.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace gm::message {

// The highlighted cell: page 1 or 2, text row 2-14, column 0, 20, 40 or 60.
struct ContentsCell {
    int page = 1;
    std::uint8_t row = 2;
    std::uint8_t column = 0;
    bool operator==(const ContentsCell&) const = default;
};

enum class ContentsMove { Right, Left, Down, Up, Home, End, OtherPage };

// Where `move` takes the highlight from `from`, or nullopt when the key is refused (Home on the
// first cell of the page, End on its last). Right and Down run on from the last cell (row 14,
// column 60) to the first cell of the other page, Left and Up from the first cell (row 2,
// column 0) to the last cell of the other page; OtherPage (PgUp, PgDn) keeps the cell. Pure.
std::optional<ContentsCell> moveHighlight(ContentsCell from, ContentsMove move);

// The three characters of a cell's number field as the screen shows them: "  7", "100", or three
// blanks for a cell without a picture.
using PictureField = std::array<char, 3>;

// Shows the table of contents over the current screen and gives that screen back when it closes.
// Enter returns the highlighted cell's number field, read from the screen; Esc returns nullopt.
// Ctrl-C quits the program; other keys beep.
std::optional<PictureField> choosePicture();

// The keys the message editor types after a choice: the field without its leading blanks, then
// "]" ("7]", "100]"; "]" alone for a cell without a picture).
std::string pictureKeys(const PictureField& field);

// For the graphic editor: choosePicture, and the chosen picture's number 1-100; nullopt after Esc
// or on a cell without a picture.
std::optional<int> choosePictureNumber();

}  // namespace gm::message
