// Where the thumbnail cells lie: a grid of `across` by `down` equal cells keeping the page's
// aspect, one dialog unit from the window's top left corner and three units apart, under the
// toolbar. Whatever the aspect leaves over stays empty at the right or at the bottom.
#pragma once

#include <vector>

namespace preview {

struct CellPlace {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const CellPlace&, const CellPlace&) = default;
};

// The cells row by row from the top left (cell k at index k - 1) for a window of `width` by
// `height` dialog units, toolbar included. A window too small for the grid still gets cells of
// at least 1 by 1 unit.
std::vector<CellPlace> ThumbnailCells(int width, int height, int across, int down, double pageAspect);

}  // namespace preview
