// The preview's window as it opens, a job of one page, pages that cannot be measured, and how
// the preview ends: print gives the response 1, every other way out 2.
#include "preview/PreviewFixture.h"
#include "support/CaseName.h"

namespace {

using namespace preview_test;
using namespace preview;

// The tests here put page files in the queue, start the preview on its own thread, and read its
// window from snapshots that the desktop mirror takes. The window state comes first, then a job of
// one page, then the ends of the preview, where the response its thread leaves tells printing from
// leaving. Pages have to be written before the preview starts, because the page count fixes the
// ranges and which controls are enabled. An input that ends the preview goes through Send alone;
// other inputs also settle, so that the next check sees their result.
TEST_F(PreviewTest, OpensMaximizedOnTheFirstPageAsOneThumbnail) {
  WritePages(12);
  ASSERT_NO_FATAL_FAILURE(StartPreview(400, 250));
  const win::WindowState window = Preview().window;
  EXPECT_EQ(window.caption, "Report Preview");
  EXPECT_TRUE(window.maximized && window.resizable && window.systemMenu && window.minBox && window.maxBox);
  EXPECT_EQ(window.kind, win::WindowKind::Plain);
  EXPECT_EQ(window.color, win::Rgb(128, 128, 128));
  EXPECT_EQ(window.minWidth, 315);
  EXPECT_EQ(window.statusZones, (std::vector<int>{0, 90, 70}));
  EXPECT_EQ(window.alertKeys, (std::vector<int>{win::keys::kPageDown, win::keys::kPageUp}));

  EXPECT_FALSE(Exists(kMeasureImage)) << "the measuring control is gone";
  EXPECT_FALSE(Exists(kZoomImage));
  // 1 x 1 in 400 x 250: 398 x 230 at most, the letter page's aspect makes it 177 wide.
  const win::ControlState box = Control(104);
  const win::ControlState image = Control(204);
  EXPECT_EQ(box.at, (win::Placement{1, 1, 177, 230}));
  EXPECT_EQ(image.at, box.at);
  EXPECT_EQ(box.color, win::Rgb(0, 0, 0));
  EXPECT_EQ(box.fill, win::Rgb(255, 255, 255));
  EXPECT_EQ(image.text, PageFile(1));
  EXPECT_EQ(image.cursor, kZoomCursor);
  EXPECT_EQ(image.alertKeys, std::vector<int>{win::keys::kMouseLeft});
  EXPECT_TRUE(Shown(104) && Shown(204));
  // Boxes are numbered from 104 and images from 204, so 105 would be the box of a second cell.
  EXPECT_FALSE(Exists(105));

  EXPECT_EQ(Zone(2), "Page 1 of 12");
  EXPECT_EQ(Zone(3), "No Zoom");
  // The loop covers No Zoom and the six zoomed modes, so a second check mark would fail as surely
  // as a missing one.
  for (int item = kZoomNoZoom; item <= kZoom300; ++item) {
    EXPECT_EQ(Control(item).checked, item == kZoomNoZoom) << "zoom item " << item;
  }
  EXPECT_TRUE(Disabled(kPrevious));
  EXPECT_FALSE(Disabled(kNext));
  EXPECT_FALSE(Disabled(kViewMenu));
  EXPECT_EQ(Control(kCurrentPage).rangeHigh, 12);
  EXPECT_EQ(Control(kCurrentPage).msg, "Enter a page number from 1 to 12");
  EXPECT_EQ(Shows(kCurrentPage), "1");
  EXPECT_EQ(Shows(kPagesAcross), "1");
  EXPECT_EQ(Shows(kPagesDown), "1");
}

TEST_F(PreviewTest, AOnePageJobHasNoViewMenuButZoomsAndPrints) {
  WritePages(1);
  ASSERT_NO_FATAL_FAILURE(StartPreview());
  for (int field : {kCurrentPage, kPagesAcross, kPagesDown, kViewMenu}) {
    EXPECT_TRUE(Disabled(field)) << "field " << field;
  }
  EXPECT_FALSE(Disabled(kNext)) << "Next keeps its state from the definition";
  EXPECT_TRUE(Disabled(kPrevious)) << "Previous keeps its state from the definition";
  EXPECT_EQ(Zone(2), "Page 1 of 1");

  // The key goes to the window, not to a button, so it arrives whatever state Next is in; with one
  // page it must change nothing.
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageDown));
  EXPECT_EQ(Thumbnails(), "1");
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomNoZoom + 4));  // 100 %
  EXPECT_EQ(Zone(3), "Zoom (100%)");
  EXPECT_EQ(Zone(2), "Page 1 of 1");
  EXPECT_EQ(Control(kZoomImage).maxWidth, kLetterWidth);
  EXPECT_FALSE(Disabled(kNext));
  EXPECT_TRUE(Disabled(kPrevious));
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageUp));
  EXPECT_EQ(Zone(2), "Page 1 of 1");

  dialogs->AnswerPopupMenu(1);  // No Zoom
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomButton));
  EXPECT_EQ(Zone(3), "No Zoom");
  EXPECT_EQ(Thumbnails(), "1");

  // Send, not Choose: Choose would settle afterwards by pressing the zoom button, and a window
  // that is closing no longer answers.
  ASSERT_NO_FATAL_FAILURE(Send(UserInput::Choose(kPrintButton)));
  EXPECT_EQ(Response(), 1);
}

// One way out of the preview and the response it must leave; `field` is not read when `close` is
// true.
struct EndCase {
  const char* what;
  bool close;  // the window's own close command instead of a control
  int field;
  int response;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// bytes.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.what; }

class PreviewEndTest : public PreviewTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(PreviewEndTest, PrintIsTheOnlyWayToPrint) {
  const EndCase& c = GetParam();
  WritePages(3);
  ASSERT_NO_FATAL_FAILURE(StartPreview());
  ASSERT_NO_FATAL_FAILURE(Send(c.close ? UserInput::Close() : UserInput::Choose(c.field)));
  EXPECT_EQ(Response(), c.response) << c.what;
  // The response comes from the preview's thread and the window's state from the mirror, so the
  // closing is waited for separately.
  EXPECT_TRUE(Eventually([&] { return !IsOpen(kPreviewWindow); })) << c.what << ": the window stays open";
}

INSTANTIATE_TEST_SUITE_P(Ends, PreviewEndTest,
                         ::testing::Values(EndCase{"File, Print", false, kPrint, 1},
                                           EndCase{"the print button", false, kPrintButton, 1},
                                           EndCase{"File, Exit", false, kExit, 2},
                                           EndCase{"the exit button", false, kExitButton, 2},
                                           EndCase{"the system menu's Close", true, 0, 2}),
                         testing_support::CaseName<EndCase>);

TEST_F(PreviewTest, NoPagesOpenNoWindowAndPrintNothing) {
  // With an empty queue StartPreview returns without waiting for a window. The thread sets the
  // response to 0 first, so the 2 must come from the preview itself.
  ASSERT_NO_FATAL_FAILURE(StartPreview());
  EXPECT_EQ(Response(), 2);
  EXPECT_FALSE(IsOpen(kPreviewWindow));
}

TEST_F(PreviewTest, APageThatCannotBeMeasuredShowsSquareCellsAndStillPrints) {
  // The unreadable file is added first, so it is page 1, the page that sizes the cells and the
  // zoom; the good letter page becomes page 2.
  AddFile("broken.q4page", "not a page");
  WritePages(1);
  ASSERT_NO_FATAL_FAILURE(StartPreview(400, 250));
  // Without an aspect the cell is square: 398 by 230 units are free, and the smaller one gives
  // both sides.
  EXPECT_EQ(Control(104).at, (win::Placement{1, 1, 230, 230}));
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomNoZoom + 1));  // Page Width divides by the page's width
  EXPECT_EQ(Zone(3), "Zoom (Page Width)");
  EXPECT_EQ(Control(kZoomImage).maxWidth, 0);
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageDown));
  EXPECT_EQ(Zone(2), "Page 2 of 2");
  ASSERT_NO_FATAL_FAILURE(Send(UserInput::Choose(kPrint)));
  EXPECT_EQ(Response(), 1);
}

}  // namespace
