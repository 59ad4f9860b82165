#pragma once
// How the picture drawings come together: each themed source file puts its pictures on the
// shelf, and picture_library.cpp packs the shelf into the library's bytes.

#include <string_view>
#include <vector>

#include "dot_sheet.h"

namespace gm::data {

struct PictureArt {
    int number = 0;
    std::string_view name;
    int speed = 0;  // 0 for a still
    std::vector<DotGrid> frames;
};

class PictureShelf {
  public:
    // A still picture: one drawing.
    void still(int number, std::string_view name, std::string_view dots);
    // An animation whose frames are drawn side by side (readDotSheet layout).
    void animation(int number, std::string_view name, int speed, std::string_view frameSheet);
    // An animation of frames made by code.
    void animation(int number, std::string_view name, int speed, std::vector<DotGrid> frames);

    const std::vector<PictureArt>& pictures() const { return pictures_; }

  private:
    std::vector<PictureArt> pictures_;
};

// The themed sources.
void shelveVehicles(PictureShelf& shelf);
void shelveBoatsAndSky(PictureShelf& shelf);
void shelveAnimals(PictureShelf& shelf);
void shelveHolidays(PictureShelf& shelf);
void shelveHousehold(PictureShelf& shelf);
void shelveCelebrations(PictureShelf& shelf);
void shelveMusicAndToys(PictureShelf& shelf);
void shelveFaces(PictureShelf& shelf);
void shelveMovingAnimals(PictureShelf& shelf);
void shelveMachines(PictureShelf& shelf);
void shelveScenes(PictureShelf& shelf);

// Tools for frames made by code. Rows count from the top; a sprite placed partly outside a
// frame is clipped.
DotGrid blankFrame(int width, int height = 7);
// Lights the sprite's lit dots with its left column at x and its top row at y.
void stamp(DotGrid& frame, const DotGrid& sprite, int x, int y = 0);
// Darkens the dots under the sprite's lit dots.
void erase(DotGrid& frame, const DotGrid& sprite, int x, int y = 0);
// Darkens a box of dots.
void clearArea(DotGrid& frame, int x, int y, int width, int height);
// Darkens everything under the sprite's bounding box, then stamps it.
void paste(DotGrid& frame, const DotGrid& sprite, int x, int y = 0);
DotGrid mirrored(const DotGrid& grid);
DotGrid upsideDown(const DotGrid& grid);
// Columns moved right by dx (left for negative dx), wrapping round.
DotGrid rolled(const DotGrid& grid, int dx);
// Columns [from, from + width) of a grid.
DotGrid cropped(const DotGrid& grid, int from, int width);
// Single dots and straight lines (both ends lit), clipped to the frame.
void light(DotGrid& frame, int x, int y);
void darken(DotGrid& frame, int x, int y);
void line(DotGrid& frame, int x0, int y0, int x1, int y1);
// Turning things: a ring of radius r about (cx, cy) and spokes from the centre to it, the
// first spoke at angle (radians, clockwise on the sign since rows count downwards).
void ring(DotGrid& frame, double cx, double cy, double radius);
void spokes(DotGrid& frame, double cx, double cy, double radius, int count, double angle);
// Rows moved sideways in proportion to their distance from pivotRow (a swing about that
// row): row r moves by round(shiftPerRow * (r - pivotRow)) columns, within the same width.
DotGrid sheared(const DotGrid& grid, double shiftPerRow, int pivotRow);
// A frame sequence played there and back: 0 1 2 3 2 1 for four frames.
std::vector<DotGrid> thereAndBack(const std::vector<DotGrid>& frames);
// The frames repeated until there are count of them.
std::vector<DotGrid> cycled(const std::vector<DotGrid>& frames, size_t count);

}  // namespace gm::data
