/*
 * Shares the window out evenly among the cells, shrinks one side of the cell to the page's
 * height-to-width ratio, and lays the grid out from that size.
 */
#include "preview/ThumbnailLayout.h"

#include <algorithm>

#include "preview/PreviewControls.h"

namespace preview {

std::vector<CellPlace> ThumbnailCells(int width, int height, int across, int down, double pageAspect) {
  std::vector<CellPlace> cells;
  if (across < 1 || down < 1) return cells;
  // One unit at either edge and three between neighbours: 3 cells across take 8 units.
  const int gapX = 3 * (across - 1) + 2;
  const int gapY = 3 * (down - 1) + 2;
  // Below one unit the aspect test would divide by zero; such a window shows specks of cells.
  int cellWidth = std::max(1, (width - gapX) / across);
  int cellHeight = std::max(1, (height - kToolbarHeight - gapY) / down);
  if (pageAspect > 0) {
    // At aspect 1.5 a cell 64 wide and 80 high (1.25) is too wide, so it narrows to 53.
    if (pageAspect > static_cast<double>(cellHeight) / cellWidth) {
      cellWidth = static_cast<int>(cellHeight / pageAspect);
    } else {
      cellHeight = static_cast<int>(cellWidth * pageAspect);
    }
    // Truncation can bring a side to 0: a width of 1 at aspect 0.5 gives height 0.
    cellWidth = std::max(1, cellWidth);
    cellHeight = std::max(1, cellHeight);
  }
  cells.reserve(static_cast<std::size_t>(across * down));
  for (int row = 0; row < down; ++row) {
    for (int column = 0; column < across; ++column) {
      cells.push_back({1 + column * (cellWidth + 3), 1 + row * (cellHeight + 3), cellWidth, cellHeight});
    }
  }
  return cells;
}

}  // namespace preview
