// The page-jump and display-layout dialogs as the preview opens them from its View menu: each
// starts from the preview's values, keeps its spin boxes within range, and hands back what the
// user settled on.
#include "preview/PreviewFixture.h"

namespace {

using namespace preview_test;
using namespace preview;

// Input to a dialog need not have taken effect when SendInput returns, so the helpers poll with
// Eventually for the expected state before a test goes on.
class PreviewDialogsTest : public PreviewTest {
 protected:
  // Twelve pages, page 5 at the top of the screen.
  void StartOnPageFive() {
    WritePages(12);
    StartPreview();
    Play(UserInput::Type(kCurrentPage, "5"));
  }
  // An ASSERT in a helper like this ends the helper only; the test that called it carries on.
  void SendToDialog(int dialog, const UserInput& input) { ASSERT_TRUE(win::SendInput(dialog, input)); }
  // On failure the message reads the field once more, so it shows what the window holds after the
  // wait has run out.
  void WaitShown(const char* window, int field, const std::string& text) {
    ASSERT_TRUE(Eventually([&] { return ShowsIn(window, field) == text; }))
        << "got \"" << ShowsIn(window, field) << "\", expected \"" << text << "\"";
  }
  // Waits for the dialog to close and the preview to take the result in.
  void WaitClosed(const char* window) {
    ASSERT_TRUE(Eventually([&] { return !IsOpen(window); })) << window << " stays open";
    Settle();
  }
};

// Runs each way of leaving the dialog in one preview, always starting from page 5. Only OK and
// Enter take over the stepped value: 4 steps and OK end on page 9, while 4 steps and Cancel stay
// on 5.
TEST_F(PreviewDialogsTest, JumpReturnsTheSteppedPageOnOkAndTheCurrentPageOtherwise) {
  struct Case {
    const char* what;
    int steps;
    UserInput end;
    const char* page;
  };
  const Case cases[] = {
      {"OK", 4, UserInput::Choose(kJumpOk), "9"},
      {"Enter presses OK", 2, UserInput::Key(win::keys::kEnter), "7"},
      {"Cancel", 4, UserInput::Choose(kJumpCancel), "5"},
      {"closed without a button", 3, UserInput::Close(), "5"},
  };
  StartOnPageFive();
  for (const Case& c : cases) {
    const int dialog = OpenDialog(kJump, kJumpWindow);
    EXPECT_EQ(ShowsIn(kJumpWindow, kJumpPage), "5") << c.what << ": opens on the current page";
    for (int i = 0; i < c.steps; ++i) SendToDialog(dialog, UserInput::Step(kJumpPage, 1));
    // Makes sure the steps have arrived before the dialog is ended; otherwise Cancel and closing
    // could pass without a changed value to discard.
    WaitShown(kJumpWindow, kJumpPage, std::to_string(5 + c.steps));
    SendToDialog(dialog, c.end);
    WaitClosed(kJumpWindow);
    EXPECT_EQ(Shows(kCurrentPage), c.page) << c.what;
    EXPECT_EQ(Zone(2), std::string("Page ") + c.page + " of 12") << c.what;
    // OK and Enter have moved the preview, and the next case expects the dialog to open on 5
    // again.
    if (Shows(kCurrentPage) != "5") Play(UserInput::Type(kCurrentPage, "5"));
  }
}

// Steps against both ends of the twelve pages: 1 stays 1 going down and 12 stays 12 going up. The
// last step leaves 11, which is neither a limit nor the starting page, so the value shown after
// the refused 20 can only be the last accepted one.
TEST_F(PreviewDialogsTest, TheJumpSpinBoxStaysWithinThePages) {
  StartOnPageFive();
  const int dialog = OpenDialog(kJump, kJumpWindow);
  SendToDialog(dialog, UserInput::Type(kJumpPage, "1"));
  SendToDialog(dialog, UserInput::Step(kJumpPage, -1));
  WaitShown(kJumpWindow, kJumpPage, "1");
  SendToDialog(dialog, UserInput::Type(kJumpPage, "12"));
  SendToDialog(dialog, UserInput::Step(kJumpPage, 1));
  WaitShown(kJumpWindow, kJumpPage, "12");
  SendToDialog(dialog, UserInput::Step(kJumpPage, -1));
  WaitShown(kJumpWindow, kJumpPage, "11");
  // Taken just before the bad entry, because the check is for exactly one more sound than before.
  const std::size_t sounds = mirror->SoundsPlayed();
  SendToDialog(dialog, UserInput::Type(kJumpPage, "20"));
  // Refused: the beep, and the spin box shows the accepted value again.
  ASSERT_TRUE(Eventually([&] { return mirror->SoundsPlayed() == sounds + 1; })) << "no beep";
  WaitShown(kJumpWindow, kJumpPage, "11");
  SendToDialog(dialog, UserInput::Choose(kJumpOk));
  WaitClosed(kJumpWindow);
  EXPECT_EQ(Shows(kCurrentPage), "11") << "OK takes the last value the spin box accepted";
}

TEST_F(PreviewDialogsTest, AJumpWhileZoomedKeepsTheZoom) {
  StartOnPageFive();
  Choose(kZoomNoZoom + 3);  // 75 %
  const int dialog = OpenDialog(kJump, kJumpWindow);
  SendToDialog(dialog, UserInput::Type(kJumpPage, "10"));
  WaitShown(kJumpWindow, kJumpPage, "10");
  SendToDialog(dialog, UserInput::Choose(kJumpOk));
  WaitClosed(kJumpWindow);
  // Zoom and page are checked apart: the status zone proves the zoom was kept, the image's file
  // that the page did change.
  EXPECT_EQ(Zone(3), "Zoom (75%)");
  EXPECT_EQ(Control(kZoomImage).text, PageFile(10));
}

TEST_F(PreviewDialogsTest, TheLayoutDialogEditsTheGridInPlace) {
  WritePages(12);
  StartPreview();
  Play(UserInput::Type(kPagesAcross, "3"));
  Play(UserInput::Type(kPagesDown, "2"));
  const int dialog = OpenDialog(kChangeDisplay, kSelectWindow);
  EXPECT_EQ(ShowsIn(kSelectWindow, kInputPagesAcross), "3");
  EXPECT_EQ(ShowsIn(kSelectWindow, kInputPagesDown), "2");
  // From 3 across and 2 down, one step up gives 4 and the first step down gives 1; the second step
  // down finds the lower limit and leaves 1.
  SendToDialog(dialog, UserInput::Step(kInputPagesAcross, 1));
  SendToDialog(dialog, UserInput::Step(kInputPagesDown, -1));
  SendToDialog(dialog, UserInput::Step(kInputPagesDown, -1));
  WaitShown(kSelectWindow, kInputPagesDown, "1");
  WaitShown(kSelectWindow, kInputPagesAcross, "4");
  SendToDialog(dialog, UserInput::Choose(kSelectOk));
  WaitClosed(kSelectWindow);
  EXPECT_EQ(Shows(kPagesAcross), "4");
  EXPECT_EQ(Shows(kPagesDown), "1");
  // Four across and one down make four thumbnails, starting at page 1.
  EXPECT_EQ(Thumbnails(), "1 2 3 4");

  // Opened a second time to show that a refused entry in one field does not spoil the other: 11 is
  // dropped, 2 is accepted, and the grid of 4 by 2 shows eight pages.
  const int again = OpenDialog(kChangeDisplay, kSelectWindow);
  const std::size_t sounds = mirror->SoundsPlayed();
  SendToDialog(again, UserInput::Type(kInputPagesAcross, "11"));
  ASSERT_TRUE(Eventually([&] { return mirror->SoundsPlayed() == sounds + 1; })) << "no beep";
  WaitShown(kSelectWindow, kInputPagesAcross, "4");  // refused; the variable keeps 4
  SendToDialog(again, UserInput::Type(kInputPagesDown, "2"));
  // The new value has to be in place before Enter closes the dialog with it.
  WaitShown(kSelectWindow, kInputPagesDown, "2");
  SendToDialog(again, UserInput::Key(win::keys::kEnter));
  WaitClosed(kSelectWindow);
  EXPECT_EQ(Shows(kPagesAcross), "4");
  EXPECT_EQ(Thumbnails(), "1 2 3 4 5 6 7 8") << "Enter closes the dialog like OK";
}

}  // namespace
