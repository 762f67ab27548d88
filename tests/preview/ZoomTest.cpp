// The zoomed page: entered by a click on a thumbnail, a Zoom item or the zoom button's popup,
// sized from page 1 at the page width or a percentage, stepped a page at a time, and left by a
// click on it, No Zoom or a new grid.
#include <cmath>

#include "preview/PreviewFixture.h"

namespace {

using namespace preview_test;
using namespace preview;

// The tests move the preview between thumbnails and one zoomed page and check the page shown, its
// size, the status zones and the menu's check marks after each move. Zooming destroys the cells
// and makes a single image control, which later zoomed modes keep; going back destroys that
// control and lays the grid out again from the page last shown. The page position is therefore
// shared by both views, and the zoomed sizes are those of a letter page at the fixture's fixed
// scale.
class ZoomTest : public PreviewTest {
 protected:
  // Only the item of the active mode carries a check mark.
  void ExpectChecked(int item) {
    for (int other = kZoomNoZoom; other <= kZoom300; ++other) {
      EXPECT_EQ(Control(other).checked, other == item) << "zoom item " << other;
    }
  }
};

TEST_F(ZoomTest, AClickOnAThumbnailZoomsItsPageToThePageWidthAndAClickOnThePageGoesBack) {
  WritePages(10);
  ASSERT_NO_FATAL_FAILURE(StartPreview(400, 250));
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Step(kPagesAcross, 1)));
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Step(kPagesDown, 1)));
  ASSERT_NO_FATAL_FAILURE(Choose(kNext));
  ASSERT_EQ(Thumbnails(), "5 6 7 8");
  // The third cell of a screen that starts at page 5 shows page 7.
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Click(kCellImageBase + 3, win::keys::kMouseLeft)));

  EXPECT_FALSE(Exists(104) || Exists(204)) << "the cells are gone";
  const win::ControlState page = Control(kZoomImage);
  // Fatal, because Control() returns a default state with number 0 for a control that is gone, and
  // the checks below would then say nothing useful.
  ASSERT_EQ(page.number, kZoomImage);
  EXPECT_FALSE(page.hidden);
  EXPECT_EQ(page.text, PageFile(7));
  EXPECT_EQ(page.maxWidth, 400) << "as wide as the window";
  // The height keeps the page's aspect: 528 * 400 / 408 = 517.6, rounded to 518.
  EXPECT_EQ(page.maxHeight, static_cast<int>(std::lround(kLetterHeight * 400.0 / kLetterWidth)));
  // At the page width the page just fits across, so only the vertical bar is needed.
  EXPECT_FALSE(page.hscroll);
  EXPECT_TRUE(page.vscroll && page.full);
  EXPECT_EQ(page.at.x.value_or(-1), 0);
  EXPECT_EQ(page.at.y.value_or(-1), 0);
  EXPECT_EQ(page.fill, win::Rgb(255, 255, 255));
  EXPECT_EQ(page.cursor, kZoomCursor);
  EXPECT_EQ(page.alertKeys, std::vector<int>{win::keys::kMouseLeft});
  EXPECT_EQ(Zone(2), "Page 7 of 10");
  EXPECT_EQ(Zone(3), "Zoom (Page Width)");
  ExpectChecked(kZoomNoZoom + 1);

  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Resize(600, 300)));
  EXPECT_EQ(Control(kZoomImage).maxWidth, 600) << "the page width follows the window";

  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Click(kZoomImage, win::keys::kMouseLeft)));
  EXPECT_FALSE(Exists(kZoomImage));
  // The zoomed page becomes the first of the screen: the thumbnails start at 7, not at the 5 they
  // showed before the click.
  EXPECT_EQ(Thumbnails(), "7 8 9 10");
  EXPECT_EQ(Zone(2), "Pages 7-10 of 10");
  EXPECT_EQ(Zone(3), "No Zoom");
  ExpectChecked(kZoomNoZoom);
}

TEST_F(ZoomTest, EachZoomItemShowsThePageAtItsScale) {
  struct Case {
    int item;
    double factor;
    const char* zone;
  };
  const Case cases[] = {
      {kZoomNoZoom + 2, 0.5, "Zoom (50%)"},   {kZoomNoZoom + 3, 0.75, "Zoom (75%)"},
      {kZoomNoZoom + 4, 1.0, "Zoom (100%)"},  {kZoomNoZoom + 5, 2.0, "Zoom (200%)"},
      {kZoomNoZoom + 6, 3.0, "Zoom (300%)"},
  };
  WritePages(3);
  ASSERT_NO_FATAL_FAILURE(StartPreview(400, 250));
  int zoomedPage = 0;  // the control's identity: one zoomed page for every zoomed mode
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(Choose(c.item));
    const win::ControlState page = Control(kZoomImage);
    ASSERT_EQ(page.number, kZoomImage) << c.zone;
    if (zoomedPage == 0) zoomedPage = page.id;
    EXPECT_EQ(page.id, zoomedPage) << c.zone << ": the zoomed page is made once";
    // At 75 % the 408 by 528 page becomes 306 by 396, at 300 % 1224 by 1584; the window's width
    // plays no part in these modes.
    EXPECT_EQ(page.maxWidth, static_cast<int>(std::lround(kLetterWidth * c.factor))) << c.zone;
    EXPECT_EQ(page.maxHeight, static_cast<int>(std::lround(kLetterHeight * c.factor))) << c.zone;
    EXPECT_TRUE(page.hscroll) << c.zone;
    EXPECT_EQ(Zone(3), c.zone);
    EXPECT_EQ(Zone(2), "Page 1 of 3") << c.zone;
    ExpectChecked(c.item);
  }
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomNoZoom));
  EXPECT_FALSE(Exists(kZoomImage));
  EXPECT_EQ(Thumbnails(), "1");
  // The mode is already No Zoom here, so this choice must neither clear the check mark nor change
  // the status text.
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomNoZoom));
  ExpectChecked(kZoomNoZoom);  // choosing the active mode again keeps it
  EXPECT_EQ(Zone(3), "No Zoom");
}

TEST_F(ZoomTest, AZoomedPageStepsOneAtATimeAndStopsAtTheEnds) {
  WritePages(3);
  ASSERT_NO_FATAL_FAILURE(StartPreview());
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomNoZoom + 4));
  // Page Up can ask for a page before the first even while the Previous button is disabled.
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageUp));
  EXPECT_EQ(Zone(2), "Page 1 of 3") << "Previous on page 1";
  EXPECT_TRUE(Disabled(kPrevious));
  ASSERT_NO_FATAL_FAILURE(Choose(kNext));
  EXPECT_EQ(Zone(2), "Page 2 of 3");
  EXPECT_EQ(Control(kZoomImage).text, PageFile(2));
  EXPECT_FALSE(Disabled(kPrevious)) << "a zoomed page can step back";
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageDown));
  EXPECT_EQ(Zone(2), "Page 3 of 3");
  EXPECT_TRUE(Disabled(kNext));
  ASSERT_NO_FATAL_FAILURE(PressKey(win::keys::kPageDown));
  EXPECT_EQ(Zone(2), "Page 3 of 3") << "Next on the last page";
  EXPECT_EQ(Shows(kCurrentPage), "3");
  // In the zoomed view the spin box and the zoomed page share one position, so a step down from 3
  // must change the image too.
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Step(kCurrentPage, -1)));
  EXPECT_EQ(Control(kZoomImage).text, PageFile(2)) << "the page spin box steps the zoomed page";
  EXPECT_EQ(Zone(3), "Zoom (100%)");
}

TEST_F(ZoomTest, TheZoomPopupMarksTheActiveModeAndSetsTheOneChosen) {
  WritePages(10);
  ASSERT_NO_FATAL_FAILURE(StartPreview());
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Step(kPagesAcross, 1)));
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Step(kPagesDown, 1)));
  ASSERT_NO_FATAL_FAILURE(Choose(kNext));  // thumbnails from page 5

  // The count taken now is the index of the popup about to open. Choose shows two: the one the
  // test answers, then the one Settle opens and dismisses, at the next index.
  std::size_t popup = DialogsShown();
  // Answers count the items without the separator, from 1, so 200 % is answer 6 although its menu
  // item is kZoomNoZoom + 5.
  dialogs->AnswerPopupMenu(6);  // 200 %
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomButton));
  EXPECT_EQ(PopupShown(popup), "+No Zoom|-|-Page Width|-50%|-75%|-100%|-200%|-300%");
  EXPECT_EQ(PopupShown(popup + 1), "-No Zoom|-|-Page Width|-50%|-75%|-100%|+200%|-300%")
      << "the next popup marks the new mode";
  EXPECT_EQ(Zone(3), "Zoom (200%)");
  // Next moved the 2 x 2 grid to pages 5-8, and a zoom without a click on a cell takes the first
  // of them.
  EXPECT_EQ(Control(kZoomImage).text, PageFile(5)) << "the screen's first page is zoomed";
  EXPECT_EQ(Control(kZoomImage).maxWidth, 2 * kLetterWidth);
  ExpectChecked(kZoomNoZoom + 5);

  dialogs->AnswerPopupMenu(0);
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomButton));
  EXPECT_EQ(Zone(3), "Zoom (200%)") << "a dismissed popup changes nothing";
  ExpectChecked(kZoomNoZoom + 5);

  dialogs->AnswerPopupMenu(1);  // No Zoom
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomButton));
  EXPECT_EQ(Thumbnails(), "5 6 7 8");
  EXPECT_EQ(Zone(3), "No Zoom");
}

TEST_F(ZoomTest, ANewGridFromTheToolbarEndsTheZoomButOneFromTheDialogWaits) {
  WritePages(10);
  ASSERT_NO_FATAL_FAILURE(StartPreview());
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomNoZoom + 4));
  // The dialog is opened with Send and no settle, because the preview takes no input while the
  // dialog is open.
  const int dialog = OpenDialog(kChangeDisplay, kSelectWindow);
  ASSERT_TRUE(win::SendInput(dialog, UserInput::Step(kInputPagesAcross, 1)));
  ASSERT_TRUE(win::SendInput(dialog, UserInput::Step(kInputPagesDown, 1)));
  // The steps are handled on the preview's side in their own time; OK waits until the second one
  // shows.
  ASSERT_TRUE(Eventually([&] { return ShowsIn(kSelectWindow, kInputPagesDown) == "2"; }));
  ASSERT_TRUE(win::SendInput(dialog, UserInput::Choose(kSelectOk)));
  ASSERT_TRUE(Eventually([&] { return !IsOpen(kSelectWindow); }));
  // Settling is possible again only now that the dialog has closed.
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Zone(3), "Zoom (100%)") << "the zoomed page stays";
  EXPECT_TRUE(Exists(kZoomImage));
  EXPECT_EQ(Shows(kPagesAcross), "2");
  ASSERT_NO_FATAL_FAILURE(Choose(kZoomNoZoom));
  EXPECT_EQ(Thumbnails(), "1 2 3 4") << "the new grid shows on the return to thumbnails";

  ASSERT_NO_FATAL_FAILURE(Choose(kZoomNoZoom + 4));
  ASSERT_NO_FATAL_FAILURE(Play(UserInput::Step(kPagesAcross, 1)));
  EXPECT_FALSE(Exists(kZoomImage));
  EXPECT_EQ(Zone(3), "No Zoom");
  // The dialog left the grid at 2 x 2, so one step across makes it 3 x 2, with six cells.
  EXPECT_EQ(Thumbnails(), "1 2 3 4 5 6");
}

}  // namespace
