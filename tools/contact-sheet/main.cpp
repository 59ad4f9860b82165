// Draws the station's artwork into PNG files so it can be looked over at once: both glyph
// sets at sign size as lit lamps, every still picture, every frame of every animation, and
// the editor's code marks in their colours.
//
// Usage: gm_contact_sheet <folder>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "sheets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    try {
        std::filesystem::create_directories(folder);
        for (auto draw : {gm::tools::drawGlyphSheets, gm::tools::drawStillSheet,
                          gm::tools::drawAnimationSheets, gm::tools::drawMarkSheet}) {
            for (const std::string& path : draw(folder)) std::printf("%s\n", path.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "contact sheet: %s\n", e.what());
        return 1;
    }
    return 0;
}
