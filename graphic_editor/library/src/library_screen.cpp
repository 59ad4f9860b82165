/*
 * Runs the graphic library: it asks for a directory, lists the graphics there and loads, saves or
 * deletes them by key. The directory is chosen once and stays fixed until the screen is left. Each
 * action returns to the key loop or, through Next::Editor, ends the screen; after a save or delete
 * the list is read again from disk. A file is decoded into a separate work area, and the editor
 * takes it only when it is sound.
 */
#include "graphic_library/library_screen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/program_state.h"
#include "data/library_screens.h"
#include "graphic_library/library_file.h"
#include "graphic_library/name_list.h"
#include "graphic_library/selection_screen.h"

namespace gm::graphics::library {

namespace {

namespace P = data::LibraryPlace;
namespace C = data::LibraryColour;
namespace Char = console::Char;
namespace Key = console::Key;

constexpr std::uint16_t kAltL = 0x2600;
constexpr std::uint8_t kPathInput = 65;  // 64 characters and the CR
constexpr std::uint8_t kNameInput = 9;   // 8 characters and the CR

void clearQuestions() {
    clearRow(P::kQuestionRow, 0x07);
    clearRow(P::kAnswerRow, 0x07);
}

void ask(std::uint8_t row, std::string_view question) {
    console::setCursor(row, P::kQuestionColumn);
    console::printText(question);
}

// The stem may also be a search pattern, as remove passes one. The directory must come without a
// trailing backslash, since one is added here.
std::string filePath(const std::string& directory, std::string_view stem) {
    return directory + "\\" + std::string(stem) + std::string(data::LIBRARY_EXTENSION);
}

// The box's prompt: Enter for drive B:, Alt-L for a typed directory. nullopt: back to the editor.
std::optional<std::string> chooseDirectory() {
    for (;;) {
        const std::uint16_t key = console::readKey();
        if (console::charOf(key) == Char::Enter)
            return std::string(data::DEFAULT_LIBRARY_DIRECTORY);
        if (console::charOf(key) == Char::Esc) return std::nullopt;
        // Alt-L has a zero low byte and so no character to compare; the whole key value is tested
        // instead.
        if (key != kAltL) {
            console::beepAndFlush();
            continue;
        }
        ask(P::kQuestionRow, data::LIBRARY_PATH_QUESTION);
        console::readLine(kPathInput, console::CharClass::Path);
        std::string directory = typedUpper();
        clearQuestions();
        if (console::console.inputCount == 0) continue;  // Esc
        while (!directory.empty() && directory.back() == '\\') directory.pop_back();
        std::vector<std::string> stems;
        if (findStems(directory + std::string(data::LIBRARY_FILE_PATTERN), stems) ==
            ListFault::None)
            return directory;
        // The answer to the message is not used: the loop goes back to the prompt, where Esc
        // leaves.
        showMessage(data::INVALID_PATH_MESSAGE, P::kMessageColumn);
    }
}

Next load(GraphicInEditor& editor, const std::string& directory, const std::string& stem) {
    auto file = readWholeFile(filePath(directory, stem), MAX_LIBRARY_FILE);
    if (!file) return showMessage(data::LIBRARY_NOT_FOUND_MESSAGE, P::kMessageColumn);
    auto loadedWork = std::make_unique<WorkArea>();  // 19 KB: kept off the stack
    LoadedGraphic loaded;
    // The fit depends on the graphic now in the editor, so the context must be taken before
    // takeGraphic replaces its shape.
    const LibraryContext context{editor.displayedLength(), bytesPerColumn(editor.shape().height),
                                 editor.configuredLines()};
    // Only loadedWork has been written so far, so a damaged file leaves the editor's graphic as it
    // was.
    if (readLibrary(*file, context, *loadedWork, loaded) != LibraryFault::None)
        return showMessage(data::LIBRARY_DAMAGED_MESSAGE, P::kMessageColumn);
    // Set only once the load is certain to go through; the failures above leave the flag alone.
    dataChanged = kFlagSet;
    editor.takeGraphic(*loadedWork, loaded.shape, loaded.speed, stemName(stem));
    return Next::Editor;
}

// The replace question of an existing file: true to replace.
std::optional<bool> replaceExisting() {
    // There are three outcomes: Y or Enter gives true, N gives false and Esc gives no value, which
    // save treats differently from N. Other keys beep and the question stays.
    console::setCursor(P::kMessageRow, P::kMessageColumn);
    console::printText(data::LIBRARY_EXISTS_QUESTION);
    for (;;) {
        const std::uint8_t ch = console::charOf(console::readKey());
        if (ch == 'Y' || ch == 'y' || ch == Char::Enter || ch == 'N' || ch == 'n' ||
            ch == Char::Esc) {
            clearRow(P::kMessageRow, C::kMessage);
            if (ch == Char::Esc) return std::nullopt;
            return ch != 'N' && ch != 'n';
        }
        console::beepAndFlush();
    }
}

bool writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Creating empties an existing file of that name, so the replace question must have been
    // answered before this call.
    dos::DosResult<std::uint16_t> handle = dos::create(path);
    if (!handle) return false;
    dos::DosResult<std::uint16_t> wrote = dos::write(*handle, bytes);
    // DOS reports a full disk as a short count and not as an error, so the count has to be
    // compared too.
    if (!wrote || *wrote != bytes.size()) {
        dos::abandon(*handle);
        return false;
    }
    // The file counts as saved only if closing it succeeds as well.
    return dos::close(*handle) == dos::DosError::None;
}

Next save(GraphicInEditor& editor, const std::string& directory) {
    ask(P::kQuestionRow, data::LIBRARY_CURRENT_NAME);
    console::printText(nameStem(editor.name()));
    ask(P::kAnswerRow, data::LIBRARY_SAVE_AS_QUESTION);
    console::readLine(kNameInput, console::CharClass::File);
    // The count tells Esc from a bare Enter, as the typed text is empty for both: Esc cancels,
    // while Enter keeps the current name.
    const bool escaped = console::console.inputCount == 0;
    std::string stem = typedUpper();
    clearQuestions();
    if (escaped) return Next::List;
    if (stem.empty()) stem = std::string(nameStem(editor.name()));
    // Both the typed and the current name are empty, so there is nothing to build a path from.
    if (stem.empty()) {  // a blank name
        console::beepAndFlush();
        return Next::List;
    }
    const std::string path = filePath(directory, stem);
    // Opening for reading serves only as a test that the file exists. The handle is closed at
    // once, before the same path is created anew.
    if (dos::DosResult<std::uint16_t> h = dos::open(path, dos::OpenMode::Read)) {
        dos::close(*h);
        std::optional<bool> replace = replaceExisting();
        // Esc at the replace question leaves the whole screen, while N goes back to the list.
        if (!replace) return Next::Editor;
        if (!*replace) return Next::List;
    }
    // The bytes are built in full before the file is touched, so a graphic that cannot be written
    // does not cost the user the existing file.
    const std::vector<std::uint8_t> bytes =
        writeLibrary(editor.workArea(), editor.shape(), editor.speed());
    if (bytes.empty() || !writeFile(path, bytes))
        return showMessage(data::UNABLE_TO_SAVE_MESSAGE, P::kSaveErrorColumn);
    // The editor takes the new name only after the file is complete; a failed save leaves the old
    // one.
    editor.rename(stemName(stem));
    return Next::List;
}

void remove(const std::string& directory) {
    ask(P::kQuestionRow, data::LIBRARY_DELETE_QUESTION);
    console::readLine(kNameInput, console::CharClass::Pattern);
    const std::string typed = typedUpper();
    clearQuestions();
    // An empty answer deletes nothing; it does not stand for the selected file or for the whole
    // list.
    if (typed.empty()) return;
    std::vector<std::string> matching;
    // The typed name may be a pattern, so it is first expanded to the names that exist.
    if (findStems(filePath(directory, typed), matching) != ListFault::None) return;
    // Each match is deleted by its own path. A failure is not reported here, but the file shows up
    // again when the caller rereads the list.
    for (const std::string& stem : matching) dos::remove(filePath(directory, stem));
}

void readList(const std::string& directory, NameList& list) {
    findStems(directory + std::string(data::LIBRARY_FILE_PATTERN), list.stems);
    // The names are sorted here, unlike the font list, which keeps directory order.
    std::sort(list.stems.begin(), list.stems.end());
    // The list may have become shorter, so an old index could point past its end; the selection
    // returns to the first name.
    list.selected = 0;
    drawNameList(list);
}

}  // namespace

void libraryScreen(GraphicInEditor& editor) {
    KeptGraphicsScreen kept;
    console::paintScreen(data::LIBRARY_SCREEN);
    console::setCursor(P::kDiskRow, P::kBoxTextColumn);
    console::printText(data::LIBRARY_DISK_PROMPT);
    console::setCursor(P::kEnterRow, P::kBoxTextColumn);
    console::printText(data::PRESS_ENTER_PROMPT);

    const std::optional<std::string> directory = chooseDirectory();
    if (!directory) return;
    NameList list;
    readList(*directory, list);
    // An empty library need not end the screen: unless the user chooses the editor, the loop below
    // still runs, so that F5 can save the first graphic.
    if (list.stems.empty() &&
        showMessage(data::NO_LIBRARY_FILES_MESSAGE, P::kMessageColumn) == Next::Editor)
        return;

    for (;;) {
        const std::uint16_t key = console::readKey();
        const std::uint8_t ch = console::charOf(key);
        if (ch == Char::Esc) return;
        // Movement is tried before the commands, and a key that does not move the selection yields
        // no value.
        if (std::optional<int> to =
                movedSelection(list.selected, static_cast<int>(list.stems.size()), key)) {
            list.selected = *to;
            drawNameList(list);
        } else if (ch == Char::Enter || key == Key::F2) {
            // Without this test the index 0 of an empty list would be read below.
            if (list.stems.empty()) {
                console::beepAndFlush();
                continue;
            }
            if (load(editor, *directory, list.stems[static_cast<std::size_t>(list.selected)]) ==
                Next::Editor)
                return;
        } else if (key == Key::F5) {
            if (save(editor, *directory) == Next::Editor) return;
            // This runs even when the save was cancelled or failed, so the list shows what is on
            // disk and the selection starts again at the top.
            readList(*directory, list);
        } else if (key == Key::F4) {
            remove(*directory);
            readList(*directory, list);
        } else {
            console::beepAndFlush();
        }
    }
}

}  // namespace gm::graphics::library
