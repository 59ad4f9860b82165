/*
 * Builds each page as a list of items that carry a size and a function to draw them; writePage
 * then gives them places, makes a picture to fit and saves it. The glyph, still, animation and
 * mark pages choose the items and where rows begin. Drawing happens after the whole list is made,
 * so what an item draws must live until then. A page that cannot be saved throws, and pages saved
 * before it stay on disk.
 */
#include "sheets.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "data/code_marks.h"
#include "data/glyph_table.h"
#include "data/picture_library.h"
#include "raster.h"

namespace gm::tools {
namespace {

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb CAPTION{150, 150, 150};
constexpr Rgb TITLE{230, 230, 230};
constexpr int MARGIN = 24;
constexpr int CAPTION_SCALE = 2;
constexpr int CAPTION_HEIGHT = 7 * CAPTION_SCALE;
constexpr int TITLE_SCALE = 3;
// The title's 7 dot rows at scale 3, then 16 clear pixels: 37 in all.
constexpr int TITLE_HEIGHT = 7 * TITLE_SCALE + 16;
constexpr int PAGE_WIDTH = 1500;

// Something to draw at a place the layout gives it.
struct Item {
    // The layout goes by width and height alone and does not check what draw paints; draw gets the
    // item's top left corner.
    int width;
    int height;
    std::function<void(Raster&, int, int)> draw;
    bool startsRow = false;
};

// Items left to right, a new row when the page is full or an item asks for one; then the
// page is drawn exactly as tall as its rows.
void writePage(const std::string& path, const std::string& title, const std::vector<Item>& items,
               int gap) {
    struct Placed {
        int x, y;
    };
    std::vector<Placed> places;
    int x = MARGIN, y = MARGIN + TITLE_HEIGHT, rowHeight = 0, widest = 0;
    for (const Item& item : items) {
        // The test on x keeps an empty row from being broken again, so an item wider than the page
        // gets a row to itself and a startsRow on the first item adds no gap. The right limit is
        // 1476: at x = 1400 an item 100 wide moves down.
        if ((item.startsRow || x + item.width > PAGE_WIDTH - MARGIN) && x > MARGIN) {
            x = MARGIN;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += item.width + gap;
        // Still includes the gap after the last item, which is taken off again when the page width
        // is worked out.
        widest = std::max(widest, x);
        rowHeight = std::max(rowHeight, item.height);
    }
    // A long title can widen the page beyond its items, and with no items it alone sets the width.
    const int width =
        std::max(widest - gap + MARGIN, captionWidth(title, TITLE_SCALE) + 2 * MARGIN);
    Raster page(width, y + rowHeight + MARGIN, BLACK);
    drawCaption(page, MARGIN, MARGIN, title, TITLE_SCALE, TITLE);
    // Drawing waits until here because the raster's size is known only once each item has its
    // place; places and items share their index.
    for (size_t i = 0; i < items.size(); ++i) items[i].draw(page, places[i].x, places[i].y);
    std::string error;
    if (!page.writePng(path, error)) throw std::runtime_error(error);
}

std::string hexCode(unsigned code) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X", code);
    return text;
}

// Makes an item with a caption above and lamps below. At pitch 8 with 7 rows its height is 14 + 6
// + 56 = 76 pixels.
Item captioned(const std::string& caption, std::span<const uint8_t> dots, int rows,
               const LedStyle& style) {
    // The dots are copied because the item is drawn long after this call: the span may look into a
    // temporary, as with the sample text of a glyph page. The lambda below then keeps its own
    // copy.
    std::vector<uint8_t> columns(dots.begin(), dots.end());
    const int dotsWidth = static_cast<int>(columns.size()) * style.pitch;
    const int width = std::max(dotsWidth, captionWidth(caption, CAPTION_SCALE));
    return Item{width, CAPTION_HEIGHT + 6 + rows * style.pitch, [=](Raster& page, int x, int y) {
                    drawCaption(page, x, y, caption, CAPTION_SCALE, CAPTION);
                    drawLeds(page, x, y + CAPTION_HEIGHT + 6, columns, rows, style);
                }};
}

// A line of text as the sign sets it in panel mode: glyphs of the bank, and in the
// standard bank one blank column after each.
std::vector<uint8_t> setText(std::string_view text, uint8_t bank) {
    std::vector<uint8_t> columns;
    for (char ch : text) {
        // The bank shifts the character into its half of the table: G, 47h, with bank 80h becomes
        // C7h.
        const auto glyph =
            data::glyphColumns(static_cast<uint8_t>(static_cast<uint8_t>(ch) + bank));
        columns.insert(columns.end(), glyph.begin(), glyph.end());
        if (bank == 0) columns.push_back(0);
    }
    return columns;
}

std::string glyphPage(const std::string& folder, const std::string& name, const std::string& title,
                      unsigned first, std::string_view sample, uint8_t bank) {
    const LedStyle style;
    std::vector<Item> items;
    // 128 codes from first, at 16 a row, make 8 rows.
    for (unsigned code = first; code < first + 128; ++code) {
        const auto columns = data::glyphColumns(static_cast<uint8_t>(code));
        Item item = captioned(hexCode(code), columns, 7, style);
        // One width of 72 pixels replaces the glyph's own so that the codes line up in columns.
        // Sixteen of them with gaps of 14 take 1362 pixels and fit the page; a larger pitch or gap
        // could break rows early.
        item.width = 9 * style.pitch;
        item.startsRow = code % 16 == 0;
        items.push_back(item);
    }
    Item text = captioned("as set on the sign:", setText(sample, bank), 7, style);
    text.startsRow = true;
    items.push_back(text);
    const std::string path = folder + "/" + name;
    writePage(path, title, items, 14);
    return path;
}

void drawMark(Raster& page, int x, int y, const data::CodeMark& mark, int scale, bool cursor) {
    // CGA palette 0: green, red, brown.
    const Rgb colours[4] = {BLACK, {0, 170, 0}, {170, 0, 0}, {170, 85, 0}};
    // A grey border of 2 pixels shows the extent of the 8 x 8 cell even where the mark has no dots
    // at its edge.
    page.fillRect(x - 2, y - 2, 8 * scale + 4, 8 * scale + 4, {28, 28, 28});
    page.fillRect(x, y, 8 * scale, 8 * scale, BLACK);
    for (int r = 0; r < 8; ++r) {
        for (int c = 0; c < 8; ++c) {
            const uint8_t colour = mark.colourAt(r, c);
            if (colour == 0) continue;
            // Under the cursor each dot that is not background takes colour 2, red, whatever its
            // own colour.
            page.fillRect(x + c * scale, y + r * scale, scale, scale, colours[cursor ? 2 : colour]);
        }
    }
}

}  // namespace

std::vector<std::string> drawGlyphSheets(const std::string& folder) {
    return {glyphPage(folder, "glyphs-standard.png", "STANDARD SET 00-7F", 0x00,
                      "GLOWMARQUEE Open 7 days! 12:45 72|F ~ <SALE>", 0),
            glyphPage(folder, "glyphs-unique.png", "UNIQUE SET 80-FF", 0x80,
                      "GLOW Marquee 2024 $5 ?", 0x80)};
}

std::vector<std::string> drawStillSheet(const std::string& folder) {
    LedStyle style;
    style.pitch = 6;
    std::vector<Item> items;
    for (int n = 1; n <= data::PICTURE_COUNT; ++n) {
        const data::PictureView picture = data::pictureView(n);
        // Pictures of more than one frame are left to the animation sheets.
        if (picture.frames != 1) continue;
        const std::string caption = std::to_string(n) + " " + std::string(data::pictureName(n));
        // Picture 82 is drawn with 8 rows; the others show bits 0 to 6 only.
        items.push_back(captioned(caption, picture.frame(0), n == 82 ? 8 : 7, style));
    }
    const std::string path = folder + "/pictures-stills.png";
    writePage(path, "STILL PICTURES", items, 28);
    return {path};
}

std::vector<std::string> drawAnimationSheets(const std::string& folder) {
    LedStyle style;
    style.pitch = 5;
    constexpr int PER_PAGE = 4;
    std::vector<std::string> paths;
    std::vector<int> animated;
    for (int n = 1; n <= data::PICTURE_COUNT; ++n) {
        if (data::pictureView(n).frames > 1) animated.push_back(n);
    }
    // The animated pictures were gathered first so that pages split by their count and not by
    // picture number: nine give pages of 4, 4 and 1. With none, no file is written and the list is
    // empty.
    for (size_t first = 0; first < animated.size(); first += PER_PAGE) {
        std::vector<Item> items;
        for (size_t i = first; i < std::min(animated.size(), first + PER_PAGE); ++i) {
            const int n = animated[i];
            const data::PictureView picture = data::pictureView(n);
            const std::string heading =
                std::to_string(n) + " " + std::string(data::pictureName(n)) + "  " +
                std::to_string(picture.frames) + " x " + std::to_string(picture.width) +
                " at speed " + std::to_string(picture.speed);
            // The heading asks for a new row, and so does frame 1 after it, which leaves the
            // heading alone above its frames. Further frames wrap when the page is full.
            items.push_back(Item{captionWidth(heading, TITLE_SCALE - 1), 7 * (TITLE_SCALE - 1),
                                 [heading](Raster& page, int x, int y) {
                                     drawCaption(page, x, y, heading, TITLE_SCALE - 1, TITLE);
                                 },
                                 true});
            for (int f = 0; f < picture.frames; ++f) {
                Item frame = captioned(std::to_string(f + 1), picture.frame(f), 7, style);
                frame.startsRow = f == 0;
                items.push_back(frame);
            }
        }
        const std::string path =
            folder + "/animations-" + std::to_string(first / PER_PAGE + 1) + ".png";
        writePage(path, "ANIMATIONS", items, 12);
        paths.push_back(path);
    }
    return paths;
}

std::vector<std::string> drawMarkSheet(const std::string& folder) {
    constexpr int SCALE = 6;
    std::vector<Item> items;
    for (const data::CodeMark& mark : data::codeMarks()) {
        // Two cells of 48 pixels with 10 between make the width 106. The lambda holds a reference
        // to the mark, so the table must outlive the writePage call below.
        Item item{2 * 8 * SCALE + 10, CAPTION_HEIGHT + 8 + 8 * SCALE,
                  [&mark](Raster& page, int x, int y) {
                      drawCaption(page, x, y, hexCode(mark.code), CAPTION_SCALE, CAPTION);
                      drawMark(page, x, y + CAPTION_HEIGHT + 8, mark, SCALE, false);
                      drawMark(page, x + 8 * SCALE + 10, y + CAPTION_HEIGHT + 8, mark, SCALE, true);
                  }};
        // Eight marks a row, counted from the first marked code and not from zero.
        item.startsRow = (mark.code - data::FIRST_MARKED_CODE) % 8 == 0;
        items.push_back(item);
    }
    const std::string path = folder + "/marks.png";
    writePage(path, "CODE MARKS  as shown / under the cursor", items, 26);
    return {path};
}

}  // namespace gm::tools
