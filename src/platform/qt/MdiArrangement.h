// Where MDI children go in the frame's client area: the place of a child that opens, and the
// Tile and Cascade arrangements. Plain geometry in pixels of the area, so that it can be
// checked without widgets.
//
// A child without a sizing border keeps its size: Qt's own tiling stretches every child into a
// grid cell, and a fixed-size child then runs out of its cell and past the area's edge. Here
// such children are set out in columns and rows of their own size, so that each lies whole
// inside the area wherever the area is large enough; where it is not, they overlap, still whole
// and with their title bars uncovered as far as the room allows.
#pragma once

#include <QRect>
#include <QSize>
#include <vector>

namespace platform::qt {

struct MdiChildShape {
  QSize size;          // the child's outer size (frame and title bar included)
  bool fixed = false;  // no sizing border: the arrangement keeps its size
};

// `child` moved as little as needed to lie inside an area of `area`; a child larger than the
// area keeps its top left corner in it, so that its title bar stays reachable.
QRect MovedInside(const QRect& child, QSize area);

// The place of a child of `size` that opens while `open` other children are open: the next
// step of a cascade from the top left corner, `step` pixels at a time, starting over (a little
// to the right) where the child would run past the area's right or bottom edge.
QPoint NewChildPlace(int open, QSize size, QSize area, int step);

// Tile: the rectangles of `children`, in their order. Fixed-size children keep their size in a
// grid whose cells fit the largest of them; the others fill their cells.
std::vector<QRect> TileLayout(QSize area, const std::vector<MdiChildShape>& children);

// Cascade: the rectangles of `children` from the bottom of the stack to its top, each `step`
// pixels right of and below the one before; a child that would run past an edge starts the
// cascade over. Resizable children take three quarters of the area, as far as it reaches.
std::vector<QRect> CascadeLayout(QSize area, const std::vector<MdiChildShape>& children, int step);

}  // namespace platform::qt
