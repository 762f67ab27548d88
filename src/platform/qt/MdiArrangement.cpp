/*
 * Computes rectangles for MDI children from sizes alone. Tiling picks a grid and a step between
 * its corners, and cascading moves each child one step on from the last; both, like the placing of
 * a newly opened child, end in MovedInside, which pulls a rectangle back into the area. The steps
 * may therefore overshoot an edge without harm to the result.
 */
#include "platform/qt/MdiArrangement.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::qt {

namespace {

// The offsets of `count` columns (or rows) of children `extent` wide in `room`: side by side
// with the room shared out where they fit, overlapping evenly where they do not.
int Spacing(int count, int extent, int room) {
  // Three children 200 wide in a room of 900 start 300 apart. In a room of 500 they overlap at 0,
  // 150 and 300, so the last one ends exactly at the edge.
  if (count <= 1) return 0;
  if (count * extent <= room) return room / count;
  return std::max(0, (room - extent) / (count - 1));
}

struct Grid {
  int columns = 1;
  int rows = 1;
};

// How much of each child a grid leaves uncovered, at worst.
long long Uncovered(const Grid& grid, QSize largest, QSize area) {
  const int x = grid.columns > 1 ? std::min(Spacing(grid.columns, largest.width(), area.width()), largest.width())
                                 : largest.width();
  const int y = grid.rows > 1 ? std::min(Spacing(grid.rows, largest.height(), area.height()), largest.height())
                              : largest.height();
  return static_cast<long long>(x) * y;
}

// The grid that leaves the most of every child uncovered; among equals, the one closest to a
// square, then the one with more columns.
Grid BestGrid(int count, QSize largest, QSize area) {
  Grid best;
  long long bestUncovered = -1;
  for (int columns = 1; columns <= count; ++columns) {
    const Grid grid{columns, (count + columns - 1) / columns};
    const long long uncovered = Uncovered(grid, largest, area);
    // The <= lets a later grid win a tie, hence more columns. Four 100 by 100 children in 400 by
    // 400 are uncovered equally by every grid, and 2 by 2 wins as the squarest.
    const bool better = uncovered > bestUncovered ||
                        (uncovered == bestUncovered &&
                         std::abs(grid.columns - grid.rows) <= std::abs(best.columns - best.rows));
    if (better) {
      best = grid;
      bestUncovered = uncovered;
    }
  }
  return best;
}

}  // namespace

QRect MovedInside(const QRect& child, QSize area) {
  // The outer max comes last so that a child wider than the area ends up at 0, not at a negative
  // place.
  const int x = std::max(0, std::min(child.x(), area.width() - child.width()));
  const int y = std::max(0, std::min(child.y(), area.height() - child.height()));
  return QRect(QPoint(x, y), child.size());
}

QPoint NewChildPlace(int open, QSize size, QSize area, int step) {
  step = std::max(1, step);
  const int room = std::min(area.width() - size.width(), area.height() - size.height());
  // A 500 by 400 child in an 800 by 600 area has 200 pixels of room, so a step of 20 gives 11
  // places. With 12 children open, round and k are both 1 and the child goes to (40, 20).
  const int places = 1 + std::max(0, room) / step;
  const int round = open / places;
  const int k = open % places;
  const QRect placed(QPoint(k * step + round * step, k * step), size);
  return MovedInside(placed, area).topLeft();
}

std::vector<QRect> TileLayout(QSize area, const std::vector<MdiChildShape>& children) {
  const int count = static_cast<int>(children.size());
  std::vector<QRect> placed;
  if (count == 0) return placed;
  QSize largest(0, 0);
  for (const MdiChildShape& child : children) {
    if (child.fixed) largest = largest.expandedTo(child.size);
  }
  Grid grid;
  // No fixed child with a real size: a near-square grid will do. Five children give 3 columns and
  // 2 rows.
  if (largest.isEmpty()) {
    grid.columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    grid.rows = (count + grid.columns - 1) / grid.columns;
  } else {
    grid = BestGrid(count, largest, area);
  }
  const int cellWidth = area.width() / grid.columns;
  const int cellHeight = area.height() / grid.rows;
  const int stepX = largest.isEmpty() ? cellWidth : Spacing(grid.columns, largest.width(), area.width());
  const int stepY = largest.isEmpty() ? cellHeight : Spacing(grid.rows, largest.height(), area.height());
  for (int index = 0; index < count; ++index) {
    const QPoint corner((index % grid.columns) * stepX, (index / grid.columns) * stepY);
    const MdiChildShape& child = children[static_cast<std::size_t>(index)];
    const QSize size = child.fixed ? child.size : QSize(std::max(1, std::min(cellWidth, area.width())),
                                                        std::max(1, std::min(cellHeight, area.height())));
    placed.push_back(MovedInside(QRect(corner, size), area));
  }
  return placed;
}

std::vector<QRect> CascadeLayout(QSize area, const std::vector<MdiChildShape>& children, int step) {
  step = std::max(1, step);
  std::vector<QRect> placed;
  int k = 0;
  int round = 0;
  for (const MdiChildShape& child : children) {
    const QSize size = child.fixed ? child.size : QSize(std::max(1, area.width() * 3 / 4), std::max(1, area.height() * 3 / 4));
    QRect at(QPoint(k * step + round * step, k * step), size);
    const bool runsOut = at.right() >= area.width() || at.bottom() >= area.height();
    // A child too big even at the start of a run is not restarted, since that would gain nothing;
    // MovedInside deals with it.
    if (runsOut && k > 0) {
      k = 0;
      ++round;
      at.moveTopLeft(QPoint(round * step, 0));
    }
    placed.push_back(MovedInside(at, area));
    ++k;
  }
  return placed;
}

}  // namespace platform::qt
