/*
 * Keeps a picture as rows of three-byte pixels and clips drawing to its edges, so callers may
 * place shapes partly or wholly outside. Rectangles overwrite what lies below, while discs mix
 * each pixel in by how far the lamp covers it. Lamps and captions are built on these two from
 * column bytes whose bit 0 is the top row. Saving goes through libpng and reports failure by its
 * return value and a text.
 */
#include "raster.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "data/glyph_table.h"

namespace gm::tools {

// The cast comes first so that the size is multiplied in size_t and not in int.
Raster::Raster(int width, int height, Rgb background)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 3) {
    fillRect(0, 0, width, height, background);
}

void Raster::fillRect(int x, int y, int w, int h, Rgb colour) {
    // The loop limits do the clipping: x = -2 with w = 5 paints columns 0 to 2, and a width or
    // height of zero or less paints nothing.
    for (int py = std::max(0, y); py < std::min(height_, y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(width_, x + w); ++px) {
            // Three bytes a pixel without row padding: in a picture 10 wide, (2, 1) starts at byte
            // 36.
            uint8_t* p = &pixels_[(static_cast<size_t>(py) * width_ + px) * 3];
            p[0] = colour.r;
            p[1] = colour.g;
            p[2] = colour.b;
        }
    }
}

void Raster::blend(int x, int y, Rgb colour, double alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    // Without this limit a disc's centre, where alpha exceeds 1, would give values outside 0 to
    // 255.
    alpha = std::min(alpha, 1.0);
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 3];
    const uint8_t c[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i) {
        p[i] = static_cast<uint8_t>(std::lround(p[i] * (1 - alpha) + c[i] * alpha));
    }
}

void Raster::disc(double cx, double cy, double radius, Rgb colour) {
    // The box reaches a pixel beyond the radius on each side to take in the soft edge.
    const int x0 = static_cast<int>(std::floor(cx - radius - 1));
    const int x1 = static_cast<int>(std::ceil(cx + radius + 1));
    const int y0 = static_cast<int>(std::floor(cy - radius - 1));
    const int y1 = static_cast<int>(std::ceil(cy + radius + 1));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            // Coverage falls from 1 to 0 over one pixel across the rim: with radius 3.2, a pixel
            // centre 3.2 away gets 0.5, and one 3.7 away gets nothing.
            blend(x, y, colour, radius + 0.5 - d);
        }
    }
}

bool Raster::writePng(const std::string& path, std::string& error) const {
    // Opened before setjmp, so the owner closes the file on each return, the error jump included.
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory for " + path;
        return false;
    }
    // libpng reports errors by jumping back here, so this must stand before the calls that write.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "cannot write " + path;
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height_; ++y) {
        png_write_row(png, &pixels_[static_cast<size_t>(y) * width_ * 3]);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

void drawLeds(Raster& raster, int x, int y, std::span<const uint8_t> columns, int rows,
              const LedStyle& style) {
    // At the default pitch of 8 the radius is 3.2, which leaves 1.6 pixels between neighbouring
    // lamps.
    const double radius = style.pitch * 0.40;
    for (size_t c = 0; c < columns.size(); ++c) {
        for (int r = 0; r < rows; ++r) {
            const bool lit = (columns[c] >> r & 1) != 0;
            const double cx = x + (static_cast<double>(c) + 0.5) * style.pitch;
            const double cy = y + (r + 0.5) * style.pitch;
            raster.disc(cx, cy, radius, lit ? style.lit : style.dark);
        }
    }
}

int captionWidth(std::string_view text, int scale) {
    int width = 0;
    for (char ch : text) {
        // Must advance just as drawCaption does, blank column included: a glyph of 5 columns at
        // scale 2 takes 12 pixels. The blank after the last character counts too.
        width += static_cast<int>(data::glyphColumns(static_cast<uint8_t>(ch)).size() + 1) * scale;
    }
    return width;
}

void drawCaption(Raster& raster, int x, int y, std::string_view text, int scale, Rgb colour) {
    for (char ch : text) {
        const auto columns = data::glyphColumns(static_cast<uint8_t>(ch));
        for (uint8_t column : columns) {
            for (int r = 0; r < 7; ++r) {
                if ((column >> r & 1) != 0) raster.fillRect(x, y + r * scale, scale, scale, colour);
            }
            x += scale;
        }
        x += scale;
    }
}

}  // namespace gm::tools
