/*
 * Lets the user pick a font from a directory and hands it to the editor. A first prompt waits for
 * Enter before the directory is searched; then a list is shown, and keys move the selection or
 * load the selected file. Bitmap fonts go through convertFont, and both kinds end in
 * LoadedFont::read, so the editor receives only a font that passed its checks. Next tells the loop
 * whether to stay on the list or return to the editor.
 */
#include "graphic_library/font_screen.h"

#include <optional>
#include <string>

#include "console/console.h"
#include "data/library_screens.h"
#include "graphic_library/font_source.h"
#include "graphic_library/name_list.h"
#include "graphic_library/selection_screen.h"

namespace gm::graphics::library {

namespace {

namespace P = data::LibraryPlace;
namespace Char = console::Char;
namespace Key = console::Key;

// The font files of drive B: in directory order: the .FNT files, then the bitmap fonts.
struct FontFiles {
    // The stems in list and the entries of extensions run in parallel: index n of both describes
    // the same file, so they must grow together and must not be sorted separately.
    NameList list;
    std::vector<std::string> extensions;  // of each listed stem
};

FontFiles findFonts() {
    FontFiles found;
    auto add = [&](std::string_view extension) {
        std::vector<std::string> stems;
        findStems(std::string(data::FONT_DIRECTORY) + "\\*" + std::string(extension), stems);
        for (std::string& s : stems) {
            // This leaves only the current add. Later calls meet the full list at their first stem
            // and stop there too, so earlier extensions have priority for the places.
            if (static_cast<int>(found.list.stems.size()) == P::kMostNames) return;
            found.list.stems.push_back(std::move(s));
            found.extensions.emplace_back(extension);
        }
    };
    add(data::FONT_EXTENSION);
    for (std::string_view e : data::BITMAP_FONT_EXTENSIONS) add(e);
    return found;
}

// A .FNT is read up to the font buffer; a bitmap font whole (within bounds) and converted.
Next load(FontInEditor& editor, const FontFiles& files) {
    // The index is valid because fontScreen returns before its key loop when no file was found.
    const std::size_t at = static_cast<std::size_t>(files.list.selected);
    const std::string& stem = files.list.stems[at];
    const bool fnt = files.extensions[at] == data::FONT_EXTENSION;
    // The extension decides the size limit as well as the path: a bitmap font may be far larger
    // than the table made from it.
    auto file =
        readWholeFile(std::string(data::FONT_DIRECTORY) + "\\" + stem + files.extensions[at],
                      fnt ? FONT_BUFFER_SIZE : MAX_FONT_SOURCE);
    if (!file) return showMessage(data::FONT_NOT_FOUND_MESSAGE, P::kMessageColumn);
    std::optional<LoadedFont> font;
    if (fnt) {
        // The fault code is not needed here, since font stays empty on failure and is tested
        // below.
        LoadedFont::read(*file, font);
    } else if (auto converted = convertFont(*file);
               auto* c = std::get_if<ConvertedFont>(&converted)) {
        LoadedFont::read(c->fnt, font);
    }
    // Reached with an empty font by a bad .FNT, a failed conversion or a converted table that read
    // refuses; all three give the same message, and the editor keeps its present font.
    if (!font) return showMessage(data::FONT_DAMAGED_MESSAGE, P::kMessageColumn);
    editor.useFont(*font, stem);
    return Next::Editor;
}

}  // namespace

void fontScreen(FontInEditor& editor) {
    KeptGraphicsScreen kept;
    console::paintScreen(data::FONT_SCREEN);
    console::setCursor(P::kDiskRow, P::kBoxTextColumn);
    console::printText(data::FONT_DISK_PROMPT);
    console::setCursor(P::kEnterRow, P::kBoxTextColumn);
    console::printText(data::PRESS_ENTER_PROMPT);

    for (;;) {
        // F1 works already at this prompt, so the standard font can be restored without searching
        // the directory.
        const std::uint16_t key = console::readKey();
        if (console::charOf(key) == Char::Enter) break;
        if (console::charOf(key) == Char::Esc) return;
        if (key == Key::F1) {
            editor.resetStandardFont();
            return;
        }
        console::beepAndFlush();
    }

    FontFiles files = findFonts();
    drawNameList(files.list);
    if (files.list.stems.empty()) {
        showMessage(data::NO_FONT_FILES_MESSAGE, P::kMessageColumn);
        return;
    }
    for (;;) {
        const std::uint16_t key = console::readKey();
        const std::uint8_t ch = console::charOf(key);
        if (ch == Char::Esc) return;
        // A value means the key moved the selection; without one the key is tried as a command
        // below.
        if (std::optional<int> to = movedSelection(
                files.list.selected, static_cast<int>(files.list.stems.size()), key)) {
            files.list.selected = *to;
            drawNameList(files.list);
        } else if (ch == Char::Enter || key == Key::F2) {
            // After a failed load the answer to the message decides between the list and the
            // editor; the selection is kept for another try.
            if (load(editor, files) == Next::Editor) return;
        } else if (key == Key::F1) {
            editor.resetStandardFont();
            return;
        } else {
            console::beepAndFlush();
        }
    }
}

}  // namespace gm::graphics::library
