// The thumbnail grid's geometry, case by case: gaps, the toolbar's height, the page's aspect
// taking width or height, and windows too small for their grid.
#include <gtest/gtest.h>

#include "preview/ThumbnailLayout.h"

namespace {

using preview::CellPlace;
using preview::ThumbnailCells;

// Each case gives ThumbnailCells a window size, a grid and a page aspect, and compares the cells
// it returns with places worked out by hand. An empty `expected` asks only for the number of
// cells, their least size and the last column's place.
struct GridCase {
  const char* what;
  int width, height, across, down;
  double aspect;
  std::vector<CellPlace> expected;
};

std::string Describe(const std::vector<CellPlace>& cells) {
  std::string text;
  for (const CellPlace& cell : cells) {
    text += "(" + std::to_string(cell.x) + "," + std::to_string(cell.y) + " " + std::to_string(cell.width) + "x" +
            std::to_string(cell.height) + ")";
  }
  return text;
}

TEST(ThumbnailLayoutTest, PlacesTheCellsRowByRowKeepingThePageAspect) {
  const GridCase cases[] = {
      {"a tall page in a wide window takes the height", 400, 250, 2, 2, 1.414,
       {{1, 1, 79, 113}, {83, 1, 79, 113}, {1, 117, 79, 113}, {83, 117, 79, 113}}},
      {"a row of four narrow cells takes the width", 600, 300, 4, 1, 1.294,
       {{1, 1, 147, 190}, {151, 1, 147, 190}, {301, 1, 147, 190}, {451, 1, 147, 190}}},
      {"a window too small for its grid keeps cells of one unit", 20, 20, 10, 10, 1.294, {}},
      {"a window without a size yet", 0, 0, 1, 1, 1.294, {{1, 1, 1, 1}}},
  };
  for (const GridCase& c : cases) {
    // For 2 x 2 in 400 x 250, a cell has (250 - 18 - 5) / 2 = 113 units of height, and 113 / 1.414
    // gives 79 of width; the second column starts at 1 + 79 + 3 = 83.
    const std::vector<CellPlace> cells = ThumbnailCells(c.width, c.height, c.across, c.down, c.aspect);
    if (c.expected.empty()) {
      // A fatal check, because cells[99] is read below.
      ASSERT_EQ(cells.size(), static_cast<std::size_t>(c.across * c.down)) << c.what;
      for (const CellPlace& cell : cells) {
        EXPECT_GE(cell.width, 1) << c.what;
        EXPECT_GE(cell.height, 1) << c.what;
      }
      EXPECT_EQ(cells[99].x, 1 + 9 * 4) << c.what << ": cells of 1 unit, 3 apart";
      continue;
    }
    EXPECT_EQ(cells, c.expected) << c.what << ": got " << Describe(cells) << ", expected " << Describe(c.expected);
  }
}

}  // namespace
