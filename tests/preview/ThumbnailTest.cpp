// Thumbnail screens: grids of 1 to 10 by 10 laid out for the window, stepped a screen at a time
// from any page, with Next and Previous enabled as the pages allow, and the toolbar's spin boxes
// correcting what lies outside their range.
#include "preview/PreviewFixture.h"

namespace {

using namespace preview_test;
using namespace preview;

// These tests set a grid through the toolbar's spin boxes and then read back which page each cell
// shows, where the cell lies and what the status zones say. The grid is reached one step at a time
// from 1 x 1, so StepGrid suits only a preview that has just been started. Boxes and images are
// numbered in parallel from two bases, row by row, and a cell beyond the last page is hidden, not
// destroyed. The grid's size decides which controls exist; the first page on the screen decides
// what they show.
class ThumbnailTest : public PreviewTest {
 protected:
  // Steps the toolbar's spin boxes from 1 x 1 to the grid.
  void StepGrid(int across, int down) {
    for (int i = 1; i < across; ++i) Play(UserInput::Step(kPagesAcross, 1));
    for (int i = 1; i < down; ++i) Play(UserInput::Step(kPagesDown, 1));
  }
  // Writes a control's place as "x,y widthxheight", the form the grid cases use; a value that is
  // not set becomes -1, which no expected place contains.
  std::string Place(int number) {
    const win::Placement at = Control(number).at;
    return std::to_string(at.x.value_or(-1)) + "," + std::to_string(at.y.value_or(-1)) + " " +
           std::to_string(at.width.value_or(-1)) + "x" + std::to_string(at.height.value_or(-1));
  }
};

// One window, page size and grid, with the places, pages and status text they must give; `pages`
// has the form that Thumbnails() returns.
struct GridCase {
  const char* what;
  int pageWidth, pageHeight;  // thousandths of an inch
  int windowWidth, windowHeight;
  int across, down;
  std::vector<std::string> places;  // of cells 1, 2, ...
  const char* pages;
  const char* zone;
};

class GridTest : public ThumbnailTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridTest, CellsShowTheScreenRowByRow) {
  const GridCase& c = GetParam();
  WritePages(10, c.pageWidth, c.pageHeight);
  ASSERT_NO_FATAL_FAILURE(StartPreview(c.windowWidth, c.windowHeight));
  // For 3 x 3 in 600 x 400, a cell has (400 - 18 - 8) / 3 = 124 units of height, and a letter
  // page's aspect of 1.294 makes it 95 wide; columns are then 98 apart and rows 127.
  StepGrid(c.across, c.down);
  for (std::size_t k = 1; k <= c.places.size(); ++k) {
    // The box and the image of a cell must lie on the same place, since the box is the page's
    // frame and background.
    EXPECT_EQ(Place(kCellBoxBase + static_cast<int>(k)), c.places[k - 1]) << c.what << ": box of cell " << k;
    EXPECT_EQ(Place(kCellImageBase + static_cast<int>(k)), c.places[k - 1]) << c.what << ": image of cell " << k;
  }
  EXPECT_FALSE(Exists(kCellBoxBase + c.across * c.down + 1)) << c.what << ": one cell too many";
  EXPECT_EQ(Thumbnails(), c.pages) << c.what;
  EXPECT_EQ(Zone(2), c.zone) << c.what;
  EXPECT_EQ(Zone(3), "No Zoom") << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Grids, GridTest,
    ::testing::Values(
        GridCase{"1 x 1", 8500, 11000, 400, 250, 1, 1, {"1,1 177x230"}, "1", "Page 1 of 10"},
        GridCase{"2 x 2 of A4 pages", 8268, 11693, 400, 250, 2, 2,
                 {"1,1 79x113", "83,1 79x113", "1,117 79x113", "83,117 79x113"}, "1 2 3 4", "Pages 1-4 of 10"},
        GridCase{"4 x 1 takes the width", 8500, 11000, 600, 300, 4, 1,
                 {"1,1 147x190", "151,1 147x190", "301,1 147x190", "451,1 147x190"}, "1 2 3 4",
                 "Pages 1-4 of 10"},
        GridCase{"3 x 3", 8500, 11000, 600, 400, 3, 3,
                 {"1,1 95x124", "99,1 95x124", "197,1 95x124", "1,128 95x124", "99,128 95x124", "197,128 95x124",
                  "1,255 95x124", "99,255 95x124", "197,255 95x124"},
                 "1 2 3 4 5 6 7 8 9", "Pages 1-9 of 10"}));

TEST_F(ThumbnailTest, NextAndPageUpStepByWholeScreensAndStopAtTheEnds) {
  WritePages(10);
  ASSERT_NO_FATAL_FAILURE(StartPreview());
  // Ten pages in four cells make the screens 1-4, 5-8 and 9-10.
  StepGrid(2, 2);
  EXPECT_TRUE(Disabled(kPrevious));
  ASSERT_NO_FATAL_FAILURE(Choose(kNext));
  EXPECT_EQ(Thumbnails(), "5 6 7 8");
  EXPECT_FALSE(Disabled(kPrevious));
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageDown));
  EXPECT_EQ(Thumbnails(), "9 10 - -");
  // 106 and 107 are the boxes of cells 3 and 4.
  EXPECT_FALSE(Shown(106) || Shown(107)) << "the boxes of cells without a page are hidden too";
  EXPECT_TRUE(Disabled(kNext));
  EXPECT_EQ(Zone(2), "Pages 9-10 of 10");
  // Next is disabled here, but the key still reaches the window, so the step itself has to stop at
  // the end.
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageDown));
  EXPECT_EQ(Thumbnails(), "9 10 - -") << "Page Down on the last screen";

  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageUp));
  EXPECT_EQ(Thumbnails(), "5 6 7 8");
  EXPECT_EQ(Zone(2), "Pages 5-8 of 10");
  EXPECT_FALSE(Disabled(kNext));
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageUp));
  EXPECT_EQ(Thumbnails(), "1 2 3 4");
  EXPECT_TRUE(Disabled(kPrevious));
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageUp));
  EXPECT_EQ(Thumbnails(), "1 2 3 4") << "Page Up on the first screen";
}

TEST_F(ThumbnailTest, AScreenStartsAtAnyPageAndPreviousStopsAtPageOne) {
  WritePages(10);
  ASSERT_NO_FATAL_FAILURE(StartPreview());
  StepGrid(2, 2);
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Type(kCurrentPage, "3")));
  EXPECT_EQ(Thumbnails(), "3 4 5 6");
  EXPECT_EQ(Zone(2), "Pages 3-6 of 10");
  // A whole screen back from page 3 would start at page -1; the start is held at page 1 instead.
  ASSERT_NO_FATAL_FAILURE(Choose(kPrevious));
  EXPECT_EQ(Thumbnails(), "1 2 3 4");
  EXPECT_EQ(Shows(kCurrentPage), "1");

  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Type(kCurrentPage, "10")));
  EXPECT_EQ(Zone(2), "Page 10 of 10") << "a screen that starts on the last page";
  EXPECT_EQ(Thumbnails(), "10 - - -");
  // The page spin box moves the start by one page, where Previous would move it by a screen of
  // four.
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Step(kCurrentPage, -1)));
  EXPECT_EQ(Thumbnails(), "9 10 - -");
}

TEST_F(ThumbnailTest, TheSpinBoxesTakeTheBoundThatInputCrossed) {
  WritePages(12);
  ASSERT_NO_FATAL_FAILURE(StartPreview(400, 400));
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Type(kPagesDown, "15")));
  EXPECT_EQ(Shows(kPagesDown), "10");
  EXPECT_EQ(Thumbnails(), "1 2 3 4 5 6 7 8 9 10");
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Type(kPagesDown, "0")));
  EXPECT_EQ(Shows(kPagesDown), "1");
  EXPECT_EQ(Thumbnails(), "1");
  // The upper bound of the page box is the number of pages, 12 here, while the grid boxes end at
  // 10.
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Type(kCurrentPage, "99")));
  EXPECT_EQ(Shows(kCurrentPage), "12");
  EXPECT_EQ(Zone(2), "Page 12 of 12");
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Type(kPagesAcross, "x")));
  EXPECT_EQ(Shows(kPagesAcross), "1") << "unreadable input leaves the value";
  // The screen still starts at page 12, so only the first of the three cells has a page.
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Type(kPagesAcross, "3")));
  EXPECT_EQ(Thumbnails(), "12 - -") << "a typed grid takes effect at once";
}

TEST_F(ThumbnailTest, ResizingLaysTheCellsOutAgain) {
  WritePages(10, 8268, 11693);
  ASSERT_NO_FATAL_FAILURE(StartPreview(400, 250));
  StepGrid(2, 2);
  EXPECT_EQ(Place(105), "83,1 79x113");
  // The control's id is kept to tell a moved cell from a new one that was given the same number.
  const int box = Control(105).id;
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Resize(600, 300)));
  // (600 - 5) / 2 = 297 wide, (300 - 18 - 5) / 2 = 138 high; the aspect makes it 97 wide.
  EXPECT_EQ(Place(105), "101,1 97x138");
  EXPECT_EQ(Control(105).id, box) << "the same cells are moved, not made again";
}

TEST_F(ThumbnailTest, TenByTenMakesAHundredCells) {
  WritePages(12);
  ASSERT_NO_FATAL_FAILURE(StartPreview(600, 400));
  StepGrid(10, 10);
  // A hundred boxes take 104 to 203 and a hundred images 204 to 303, so the two ranges meet
  // without overlapping.
  for (int number : {104, 203, 204, 303}) EXPECT_TRUE(Exists(number)) << "control " << number;
  EXPECT_FALSE(Exists(304));
  // 215 is the image of cell 12 and 216 that of cell 13, the first without a page.
  EXPECT_TRUE(Shown(215) && !Shown(216)) << "twelve pages in a hundred cells";
  EXPECT_EQ(Zone(2), "Pages 1-12 of 12");
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Step(kPagesAcross, -1)));
  // Nine by ten leaves 90 cells, whose last box is 193 and last image 293.
  EXPECT_FALSE(Exists(194) || Exists(294)) << "a smaller grid destroys the cells it no longer has";
  EXPECT_TRUE(Exists(193));
}

}  // namespace
