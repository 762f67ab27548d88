// The setup window's main paths: opening on missing files, stepping, adding, editing and
// saving, deleting, and SetupOpen while the window is open.
#include <filesystem>

#include "setup/SetupFixture.h"

namespace setup_test {
namespace {

using platform::values::Decimal;

// Takes the setup window through its whole life against files in the test's own folder. Tests
// store definitions first, open the window, press its buttons by control number and compare three
// views: the controls, the position text and the stored records. Definitions and their settings
// lie in separate files joined by the definition's id, so many tests check both. The window works
// in its own time, which is why changes are waited for rather than read at once, and answers to
// message boxes are queued before the button that raises them.
class SpoolerSetupTest : public SetupFixture {
 protected:
  // Three definitions with ids 1, 2 and 5, each with a printer and a folder of its own.
  void StoreThree() {
    // The ids leave a gap after 2, which separates id from position: the third definition has id
    // 5, and the next new one gets 6 rather than 4.
    ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "one", "ONE"}));
    ASSERT_NO_FATAL_FAILURE(Store({2, "Dot Matrix", settings / "two", "TWO"}));
    ASSERT_NO_FATAL_FAILURE(Store({5, "Dot Matrix", settings / "five", "FIV"}));
  }
};

// With no files at all, opening must leave a usable definition both on screen and on disk, without
// any Save.
TEST_F(SpoolerSetupTest, OpeningWithoutFilesStoresDefinitionOneWithItsDefaults) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable());
  // Checks the starting state; with a definition file already there, the test would prove nothing
  // about creating one.
  ASSERT_FALSE(std::filesystem::exists(settings / "spr-def.tps"));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  EXPECT_EQ(Position(), "Spooler 1 of 1");
  EXPECT_TRUE(std::filesystem::exists(settings / "spr-def.tps"));
  EXPECT_TRUE(std::filesystem::exists(settings / "spr-set.tps"));
  EXPECT_EQ(Shown(8), "C:\\QVSPOOL");
  // The default extension is the id padded to three digits: id 1 gives "001", as id 6 gives "006"
  // further down.
  EXPECT_EQ(Shown(13), "001");
  EXPECT_EQ(Shown(11), "150");
  EXPECT_EQ(Shown(40), "DKM Base");
  EXPECT_EQ(FocusOf(kSetup), 5) << "the window starts at the printer controls";

  // Read back from the file, because the controls alone could be showing defaults that were not
  // stored.
  const auto stored = Definitions();
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_EQ(stored[0].RECORDID, 1);
  EXPECT_EQ(stored[0].SPOOLERPATH.Str(), "C:\\QVSPOOL");
  EXPECT_EQ(stored[0].FILEEXTENSION.Str(), "001");
  EXPECT_EQ(stored[0].TIMER, 150);
  EXPECT_TRUE(stored[0].PRINTERNAME.IsBlank());
  const auto defaults = Settings(1);
  ASSERT_TRUE(defaults.has_value());
  EXPECT_EQ(defaults->COPIES, 1);
  EXPECT_EQ(defaults->PERCENT, 100);
  EXPECT_EQ(defaults->EXPANDEDFONT.Str(), "DKM Half Height");
  ASSERT_NO_FATAL_FAILURE(CloseSetup());
}

// Leaves out the paper table on purpose, unlike the test above, so the setup has to create it
// while opening.
TEST_F(SpoolerSetupTest, AMissingPaperTableIsCreatedEmpty) {
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  EXPECT_TRUE(std::filesystem::exists(settings / "spr-pap.tps"));
  EXPECT_TRUE(dialogs->ShownDialogs().empty()) << "a missing file is created without a word";
}

TEST_F(SpoolerSetupTest, SetupOpenIsOneWhileTheWindowIsOpen) {
  // The flag is shared state of the engine, so it is read through `Locked` and not directly.
  EXPECT_EQ(Locked<int>([] { return engine::Shared().SetupOpen; }), 0);
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  EXPECT_EQ(Locked<int>([] { return engine::Shared().SetupOpen; }), 1);
  ASSERT_NO_FATAL_FAILURE(CloseSetup());
  // Its files are closed again: a file open anywhere in the process cannot be removed.
  EXPECT_EQ(Locked<int>([] { return engine::DEF.Remove(); }), 0);
  EXPECT_EQ(Locked<int>([] { return engine::SET.Remove(); }), 0);
}

// Ends the window by its close box instead of `CloseSetup`. The flag must go back to 0 on this
// path too, or the setup would still count as open.
TEST_F(SpoolerSetupTest, AClosedWindowByItsCloseBoxEndsTheSetupToo) {
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::Close()));
  EXPECT_TRUE(Eventually([&] { return !mirror->Window(kSetup).has_value(); }));
  // Waited for separately, since the window can be gone from the mirror before the flag is reset.
  EXPECT_TRUE(Eventually([&] { return Locked<int>([] { return engine::Shared().SetupOpen; }) == 0; }));
}

TEST_F(SpoolerSetupTest, AFirstDefinitionWithoutSettingsGetsTheDefaultsStored) {
  ASSERT_NO_FATAL_FAILURE(StoreThree());
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  EXPECT_EQ(Position(), "Spooler 1 of 3");
  EXPECT_EQ(Shown(13), "ONE");
  // Three definitions are stored but only the first has been shown, so exactly one settings row
  // exists.
  EXPECT_EQ(SettingsCount(), 1) << "the settings of the definition shown are stored at once";
  ASSERT_TRUE(Settings(1).has_value());
  EXPECT_EQ(Settings(1)->SMALLFONT.Str(), "DKM Double Height");
}

// Every step reads the definition from the files again, including a step past either end, which
// stays on the same one. That makes a step at the end the way to see that typed text is dropped.
TEST_F(SpoolerSetupTest, StepsThroughTheDefinitionsAndDropsUnsavedEdits) {
  ASSERT_NO_FATAL_FAILURE(StoreThree());
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_NO_FATAL_FAILURE(Choose(105));
  ASSERT_TRUE(PositionIs("Spooler 2 of 3")) << "got " << Position();
  EXPECT_EQ(Shown(13), "TWO");
  ASSERT_NO_FATAL_FAILURE(Choose(105));
  ASSERT_TRUE(PositionIs("Spooler 3 of 3")) << "got " << Position();
  EXPECT_EQ(Shown(13), "FIV");

  ASSERT_NO_FATAL_FAILURE(Type(13, "zzz"));
  // Confirms that the edit is really in the control before stepping; without it, "FIV" below could
  // simply be the text from before the typing.
  ASSERT_TRUE(Eventually([&] { return Shown(13) == "ZZZ"; })) << "typed in upper case";
  ASSERT_NO_FATAL_FAILURE(Choose(105));  // past the last one: the last one again, read from the file
  EXPECT_TRUE(Eventually([&] { return Shown(13) == "FIV"; })) << "got " << Shown(13);
  EXPECT_EQ(Position(), "Spooler 3 of 3");

  ASSERT_NO_FATAL_FAILURE(Choose(103));
  ASSERT_NO_FATAL_FAILURE(Choose(103));
  ASSERT_TRUE(PositionIs("Spooler 1 of 3")) << "got " << Position();
  EXPECT_EQ(Shown(13), "ONE");
  // The extension tested above belongs to the definition, this margin to its settings, so both
  // records are shown to be read again.
  ASSERT_NO_FATAL_FAILURE(Type(28, "750"));  // a margin on the first tab, in the settings
  ASSERT_TRUE(Eventually([&] { return Shown(28) == "750"; }));
  ASSERT_NO_FATAL_FAILURE(Choose(103));  // before the first one: the first one again
  EXPECT_TRUE(Eventually([&] { return Shown(28) == "0"; })) << "got " << Shown(28);
  EXPECT_EQ(Position(), "Spooler 1 of 3");
  // One row came from opening and two from the steps to ids 2 and 5; coming back to a definition
  // adds no second row.
  EXPECT_EQ(SettingsCount(), 3) << "every definition shown got its settings stored";
}

// New writes the definition and its settings straight away, with the highest id plus one: 5 + 1 =
// 6, at position 4 of 4.
TEST_F(SpoolerSetupTest, NewStoresADefinitionWithDefaultsAtOnce) {
  ASSERT_NO_FATAL_FAILURE(StoreThree());
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_NO_FATAL_FAILURE(Choose(106));
  ASSERT_TRUE(PositionIs("Spooler 4 of 4")) << "got " << Position();
  EXPECT_EQ(Shown(13), "006");
  EXPECT_EQ(Shown(8), "C:\\QVSPOOL");
  const auto stored = Definitions();
  ASSERT_EQ(stored.size(), 4u);
  EXPECT_EQ(stored[3].RECORDID, 6);
  EXPECT_EQ(stored[3].FILEEXTENSION.Str(), "006");
  EXPECT_EQ(stored[3].TIMER, 150);
  ASSERT_TRUE(Settings(6).has_value()) << "its settings are stored with it, before any Save";
  EXPECT_EQ(Settings(6)->NORMALFONTSIZE.Value(), Decimal(12));

  // Stepping back from id 6 reaches id 5 at position 3, so the new definition has become the
  // current place in the file.
  ASSERT_NO_FATAL_FAILURE(Choose(103));
  ASSERT_TRUE(PositionIs("Spooler 3 of 4")) << "stepping goes on from the new one; got " << Position();
  EXPECT_EQ(Shown(13), "FIV");
}

// New would make id 3 with the default folder and extension "003". Definition 2 already holds that
// pair, so the add fails as a duplicate and the window must go back to what it showed.
TEST_F(SpoolerSetupTest, NewThatCannotBeStoredSaysSoAndKeepsTheShownDefinition) {
  ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "one", "ONE"}));
  ASSERT_NO_FATAL_FAILURE(Store({2, "Dot Matrix", "C:\\QVSPOOL", "003"}));  // the next New's folder and extension
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  dialogs->AnswerMessage(win::buttons::kOk);
  ASSERT_NO_FATAL_FAILURE(Choose(106));
  ASSERT_TRUE(Eventually([&] { return dialogs->Messages().size() == 1; }));
  const win::MessageRequest box = dialogs->Messages()[0];
  EXPECT_EQ(box.text, "Unable to add a new spooler. Creates Duplicate Key");
  EXPECT_EQ(box.caption, "New Spooler");
  // The box is recorded before the window has finished dealing with its answer, so the test waits
  // again before looking at the files and controls.
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Definitions().size(), 2u);
  EXPECT_EQ(Shown(13), "ONE") << "the definition shown before";
  EXPECT_EQ(Position(), "Spooler 1 of 2");
  // The refused definition must not leave a settings row behind without an owner.
  EXPECT_FALSE(Settings(3).has_value());
}

// Edits fields of both records, saves once and reads both files back. It works on the middle
// definition, so a Save that hit a neighbour would be noticed.
TEST_F(SpoolerSetupTest, SaveStoresTheEditsOfTheDefinitionAndItsSettings) {
  ASSERT_NO_FATAL_FAILURE(StoreThree());
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_NO_FATAL_FAILURE(Choose(105));
  ASSERT_TRUE(PositionIs("Spooler 2 of 3"));
  ASSERT_NO_FATAL_FAILURE(Type(8, settings / "elsewhere"));
  ASSERT_NO_FATAL_FAILURE(Type(11, "250"));
  // Typed in lower case and stored as "PRN": the upper case shown in the control also reaches the
  // file.
  ASSERT_NO_FATAL_FAILURE(Type(13, "prn"));
  ASSERT_NO_FATAL_FAILURE(Type(30, "500"));  // bottom margin
  ASSERT_NO_FATAL_FAILURE(Choose(6));        // Preview
  ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::Choose(96)));  // landscape
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_TRUE(dialogs->Messages().empty()) << "a valid definition saves without a word";
  const auto stored = Definitions();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[1].SPOOLERPATH.Str(), settings / "elsewhere");
  EXPECT_EQ(stored[1].TIMER, 250);
  EXPECT_EQ(stored[1].FILEEXTENSION.Str(), "PRN");
  EXPECT_EQ(stored[1].PREVIEW, 1);
  EXPECT_EQ(stored[0].FILEEXTENSION.Str(), "ONE") << "the others are left alone";
  const auto saved = Settings(2);
  ASSERT_TRUE(saved.has_value());
  EXPECT_EQ(saved->BOTTOMMARGIN, 500);
  EXPECT_EQ(saved->ORIENTATION, 1);
  EXPECT_EQ(Position(), "Spooler 2 of 3");

  ASSERT_NO_FATAL_FAILURE(Choose(105));  // stepping goes on from the saved one
  ASSERT_TRUE(PositionIs("Spooler 3 of 3"));
  EXPECT_TRUE(Eventually([&] { return Shown(13) == "FIV"; })) << "got " << Shown(13);
}

// Four attempts in a row: refused by the user, a middle definition, the first one, and the only
// one left. Each starts from the state the one before it left, so their order matters.
TEST_F(SpoolerSetupTest, DeleteAsksAndShowsTheDefinitionBeforeOrTheNewFirstOne) {
  ASSERT_NO_FATAL_FAILURE(StoreThree());
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_NO_FATAL_FAILURE(Choose(105));
  ASSERT_TRUE(PositionIs("Spooler 2 of 3"));

  dialogs->AnswerMessage(win::buttons::kNo);
  ASSERT_NO_FATAL_FAILURE(Choose(104));
  ASSERT_NO_FATAL_FAILURE(Settle());
  ASSERT_EQ(dialogs->Messages().size(), 1u);
  const win::MessageRequest ask = dialogs->Messages()[0];
  EXPECT_EQ(ask.text, "Delete this spooler?");
  EXPECT_EQ(ask.caption, "Delete Spooler");
  EXPECT_EQ(ask.icon, win::MessageIcon::Question);
  EXPECT_EQ(ask.buttons, win::buttons::kYes | win::buttons::kNo);
  // No is the default button, so confirming the box without choosing keeps the spooler.
  EXPECT_EQ(ask.defaultButton, win::buttons::kNo);
  EXPECT_EQ(Definitions().size(), 3u) << "No deletes nothing";

  dialogs->AnswerMessage(win::buttons::kYes);
  ASSERT_NO_FATAL_FAILURE(Choose(104));
  ASSERT_TRUE(PositionIs("Spooler 1 of 2")) << "got " << Position();
  EXPECT_EQ(Shown(13), "ONE") << "the one before the deleted one";
  ASSERT_EQ(Definitions().size(), 2u);
  // The remaining ids are not renumbered: position 2 is now held by id 5.
  EXPECT_EQ(Definitions()[1].RECORDID, 5);
  EXPECT_FALSE(Settings(2).has_value()) << "its settings went with it";

  dialogs->AnswerMessage(win::buttons::kYes);
  ASSERT_NO_FATAL_FAILURE(Choose(104));  // the first one: the new first one is shown
  ASSERT_TRUE(Eventually([&] { return Shown(13) == "FIV"; })) << "got " << Shown(13);
  EXPECT_EQ(Position(), "Spooler 1 of 1");

  // Two answers are queued because the question still comes first and the refusal follows a Yes.
  // The total is then five boxes: one No, two deletions, and these two, which puts the refusal at
  // index 4.
  dialogs->AnswerMessage(win::buttons::kYes);
  dialogs->AnswerMessage(win::buttons::kOk);
  ASSERT_NO_FATAL_FAILURE(Choose(104));  // the only one is kept
  ASSERT_TRUE(Eventually([&] { return dialogs->Messages().size() == 5; }));
  const win::MessageRequest refusal = dialogs->Messages()[4];
  EXPECT_EQ(refusal.text, "Can not delete the only record in the file");
  EXPECT_EQ(refusal.caption, "Spooler Deletion");
  EXPECT_EQ(refusal.icon, win::MessageIcon::Exclamation);
  EXPECT_EQ(refusal.buttons, win::buttons::kOk);
  ASSERT_EQ(Definitions().size(), 1u);
  EXPECT_EQ(mirror->SoundsPlayed(), 0u) << "no beep precedes either box";
}

TEST_F(SpoolerSetupTest, RefusedInputBeepsAndShowsTheFieldAgain) {
  ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "one", "ONE", 150}));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  // Text that is not a number is refused as a whole: the 150 from before comes back, not the 1.5
  // at its start, and the focus returns to the field.
  ASSERT_NO_FATAL_FAILURE(Type(11, "1.5x"));
  ASSERT_TRUE(Eventually([&] { return mirror->SoundsPlayed() == 1; }));
  EXPECT_TRUE(Eventually([&] { return Shown(11) == "150"; })) << "got " << Shown(11);
  EXPECT_TRUE(Eventually([&] { return FocusOf(kSetup) == 11; }));
}

TEST_F(SpoolerSetupTest, GainingTheFocusRefreshesThePositionText) {
  ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "one", "ONE"}));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_EQ(Position(), "Spooler 1 of 1");
  // Written straight to the file while the window is open, so the window can't know of it until it
  // counts again.
  ASSERT_NO_FATAL_FAILURE(Store({2, "Dot Matrix", settings / "two", "TWO"}));  // stored by another setup meanwhile
  // Getting the focus is the only thing sent to the window here; the total must go from 1 to 2
  // with the shown definition unchanged.
  ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::Activate()));
  EXPECT_TRUE(PositionIs("Spooler 1 of 2")) << "got " << Position();
}

// Starts the setup from the frame's menu instead of `OpenSetup`. The window and the flag are
// waited for separately, as both must follow from the menu choice alone.
TEST_F(SpoolerSetupTest, TheSpoolerToolsOfTheFrameStartTheSetup) {
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-7));
  ASSERT_TRUE(Eventually([&] { return mirror->Window(kSetup).has_value(); }));
  EXPECT_TRUE(Eventually([&] { return Locked<int>([] { return engine::Shared().SetupOpen; }) == 1; }));
}

}  // namespace
}  // namespace setup_test
