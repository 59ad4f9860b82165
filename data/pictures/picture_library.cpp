/*
 * Gathers the pictures drawn by the themed sources, checks them, and packs them into one block of
 * bytes that pictureView reads back. The shelf is built on first use and sorted by picture number;
 * assembleLibrary then writes a table of two-byte offsets followed by one record per picture. Both
 * results are function-local statics, so the work is done once and later calls share it. A bad
 * drawing throws before anything is stored, and the next call would try again. Names are not
 * packed: pictureName takes them from the shelf.
 */
#include "data/picture_library.h"

#include <array>
#include <stdexcept>
#include <string>

#include "picture_art.h"

namespace gm::data {

void PictureShelf::still(int number, std::string_view name, std::string_view dots) {
    pictures_.push_back(PictureArt{number, name, 0, {readDotDrawing(dots)}});
}

void PictureShelf::animation(int number, std::string_view name, int speed,
                             std::string_view frameSheet) {
    animation(number, name, speed, readDotSheet(frameSheet));
}

void PictureShelf::animation(int number, std::string_view name, int speed,
                             std::vector<DotGrid> frames) {
    pictures_.push_back(PictureArt{number, name, speed, std::move(frames)});
}

namespace {

// Bytes ahead of a record's columns: frame count less one, width low, width high, speed. It must
// match what assembleLibrary pushes.
constexpr int RECORD_HEADER = 4;
constexpr int ANCHOR = 82;
// The count is stored less one in a single byte, so 256 frames become 255 and still fit.
constexpr int MAX_FRAMES = 256;

[[noreturn]] void reject(const PictureArt& art, const std::string& why) {
    throw std::logic_error("picture " + std::to_string(art.number) + " (" + std::string(art.name) +
                           ") " + why);
}

// The empty test has to come first, because front() below needs at least one frame. One frame
// demands speed 0 and several demand 2 to 4, so a lone frame with speed 3 is rejected.
void check(const PictureArt& art) {
    if (art.frames.empty()) reject(art, "has no frames");
    if (art.frames.size() > MAX_FRAMES) reject(art, "has too many frames");
    const bool still = art.frames.size() == 1;
    if (still != (art.speed == 0)) reject(art, "has a speed that does not fit its frames");
    if (!still && (art.speed < 2 || art.speed > 4)) reject(art, "has a speed outside 2-4");
    const int width = art.frames.front().width;
    // One picture alone is drawn eight rows high, using all the bits of a column byte.
    const int height = art.number == ANCHOR ? 8 : 7;
    for (const DotGrid& frame : art.frames) {
        if (frame.width != width) reject(art, "has frames of different widths");
        if (frame.height != height) {
            reject(art, "is drawn " + std::to_string(frame.height) + " rows high, not " +
                            std::to_string(height));
        }
    }
}

// byNumber points at elements of the shelf's own vector. Moving a Shelf keeps those elements where
// they are, but a copy's pointers would still refer to the original.
struct Shelf {
    std::array<const PictureArt*, PICTURE_COUNT> byNumber{};
    PictureShelf shelf;
};

const Shelf& shelf() {
    static const Shelf built = [] {
        Shelf s;
        const struct {
            const char* theme;
            void (*shelve)(PictureShelf&);
        } themes[] = {
            {"vehicles", shelveVehicles},
            {"boats and sky", shelveBoatsAndSky},
            {"animals", shelveAnimals},
            {"holidays", shelveHolidays},
            {"household", shelveHousehold},
            {"celebrations", shelveCelebrations},
            {"music and toys", shelveMusicAndToys},
            {"faces", shelveFaces},
            {"moving animals", shelveMovingAnimals},
            {"machines", shelveMachines},
            {"scenes", shelveScenes},
        };
        for (const auto& theme : themes) {
            try {
                theme.shelve(s.shelf);
            } catch (const std::invalid_argument& e) {  // a malformed drawing
                // The count runs over all themes so far, so the malformed drawing is the one right
                // after that many pictures.
                throw std::logic_error(std::string("pictures of ") + theme.theme + ", after " +
                                       std::to_string(s.shelf.pictures().size()) +
                                       " pictures: " + e.what());
            }
        }
        // Pointers are taken only once all themes have shelved, since a further push_back could
        // reallocate the vector and leave them dangling.
        for (const PictureArt& art : s.shelf.pictures()) {
            if (art.number < 1 || art.number > PICTURE_COUNT) reject(art, "is out of range");
            auto& slot = s.byNumber[static_cast<size_t>(art.number - 1)];
            if (slot) reject(art, "is drawn twice");
            check(art);
            slot = &art;
        }
        // With range and duplicates already checked, this proves that every number has its
        // picture, so later lookups need no null test.
        for (int n = 1; n <= PICTURE_COUNT; ++n) {
            if (!s.byNumber[static_cast<size_t>(n - 1)]) {
                throw std::logic_error("picture " + std::to_string(n) + " is missing");
            }
        }
        return s;
    }();
    return built;
}

std::vector<uint8_t> assembleLibrary() {
    std::vector<uint8_t> bytes(PICTURE_COUNT * 2, 0);
    for (int n = 1; n <= PICTURE_COUNT; ++n) {
        const PictureArt& art = *shelf().byNumber[static_cast<size_t>(n - 1)];
        const size_t at = bytes.size();
        // Only the start of a record has to fit in 16 bits. It is stored low byte first: 0x1234
        // goes in as 34, 12.
        if (at > 0xFFFF) reject(art, "starts beyond 16-bit offsets");
        bytes[static_cast<size_t>(n - 1) * 2] = static_cast<uint8_t>(at & 0xFF);
        bytes[static_cast<size_t>(n - 1) * 2 + 1] = static_cast<uint8_t>(at >> 8);
        const int width = art.frames.front().width;
        bytes.push_back(static_cast<uint8_t>(art.frames.size() - 1));
        bytes.push_back(static_cast<uint8_t>(width & 0xFF));
        bytes.push_back(static_cast<uint8_t>(width >> 8));
        bytes.push_back(static_cast<uint8_t>(art.speed));
        for (const DotGrid& frame : art.frames) {
            // One byte per column, frame after frame; pictureView's length of frames times width
            // relies on this.
            bytes.insert(bytes.end(), frame.columns.begin(), frame.columns.end());
        }
    }
    return bytes;
}

}  // namespace

std::span<const uint8_t> pictureLibraryBytes() {
    static const std::vector<uint8_t> bytes = assembleLibrary();
    return bytes;
}

PictureView pictureView(int number) {
    if (number < 1 || number > PICTURE_COUNT) {
        throw std::out_of_range("no built-in picture " + std::to_string(number));
    }
    const auto bytes = pictureLibraryBytes();
    const size_t slot = static_cast<size_t>(number - 1) * 2;
    // The shift binds tighter than the or, so bytes 34, 12 (hex) give 0x1234.
    const size_t at = bytes[slot] | static_cast<size_t>(bytes[slot + 1]) << 8;
    PictureView view;
    view.frames = bytes[at] + 1;
    view.width = bytes[at + 1] | bytes[at + 2] << 8;
    view.speed = bytes[at + 3];
    // A window onto the static bytes, not a copy.
    view.columns = bytes.subspan(
        at + RECORD_HEADER, static_cast<size_t>(view.frames) * static_cast<size_t>(view.width));
    return view;
}

std::string_view pictureName(int number) {
    if (number < 1 || number > PICTURE_COUNT) {
        throw std::out_of_range("no built-in picture " + std::to_string(number));
    }
    return shelf().byNumber[static_cast<size_t>(number - 1)]->name;
}

}  // namespace gm::data
