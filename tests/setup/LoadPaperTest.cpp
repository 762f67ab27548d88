// The paper lookup on its own (standard papers, the custom size, names cut to 25 characters,
// papers the table lacks, an empty table) and the Customise box in the window.
#include "setup/LoadPaper.h"
#include "setup/SetupFixture.h"

namespace setup_test {
namespace {

// Calls the lookup directly, without a window, and compares everything it leaves behind in the SET
// record together with the state of the box.
class LoadPaperTest : public SetupFixture {
 public:
  struct Result {
    std::int32_t type;
    std::string name;
    std::int32_t width;
    std::int32_t height;
    std::uint8_t userPageSpec;
    friend bool operator==(const Result&, const Result&) = default;
  };

 protected:

  // Runs the lookup on this thread's buffers with the paper table open, as the window does.
  Result Lookup(std::int32_t type, std::int32_t width = 500, std::int32_t height = 700) {
    // The lock is held for the whole lookup, from opening the table to reading the result out of
    // the buffer.
    platform::runtime::LockGuard guard;
    EXPECT_EQ(engine::PAP.Open(), 0);
    engine::SET.ClearBuffer();
    engine::SetRecord& s = engine::SET.Record();
    s.PAPERTYPE = type;
    // "before" and the 7 below are markers that no expected result contains, so a field the lookup
    // failed to write would show up in the comparison.
    s.PAPERNAME = "before";
    s.PAPERWIDTH = width;
    s.PAPERHEIGHT = height;
    std::uint8_t userPageSpec = 7;
    setup::LoadPaper(userPageSpec);
    engine::PAP.Close();
    // The values come from SET's buffer, so closing PAP beforehand does not disturb them.
    return {s.PAPERTYPE, s.PAPERNAME.Str(), s.PAPERWIDTH, s.PAPERHEIGHT, userPageSpec};
  }
};

// Lets a failed comparison print readable values. The box is converted to int because a
// std::uint8_t would be printed as a character.
std::ostream& operator<<(std::ostream& out, const LoadPaperTest::Result& r) {
  return out << r.type << " \"" << r.name << "\" " << r.width << " x " << r.height << " box " << int(r.userPageSpec);
}

TEST_F(LoadPaperTest, CopiesTheRowOrClearsThePaper) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable());
  struct Case {
    std::int32_t type;
    Result expected;
  };
  // Sizes are in tenths of a millimetre: 210 x 297 mm is stored as 2100 x 2970. A type without a
  // row loses everything, even its number, so 77 comes back as 0. Type 256 takes only the name
  // from its row and keeps the 500 x 700 that Lookup passes in by default.
  const Case cases[] = {
      {9, {9, "A4 210 x 297 mm", 2100, 2970, 0}},
      {1, {1, "Letter 8 1/2 x 11 in", 2159, 2794, 0}},
      {70, {70, "A6 105 x 148 mm with a lo", 1050, 1480, 0}},  // cut to 25 characters
      {256, {256, "User Defined Size", 500, 700, 1}},          // the user's size stays
      {77, {0, "", 0, 0, 0}},                                  // not in the table
      {0, {0, "", 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lookup(c.type), c.expected) << "paper type " << c.type;
  }
}

TEST_F(LoadPaperTest, AnEmptyTableClearsEveryPaper) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable({}));
  EXPECT_EQ(Lookup(9), (Result{0, "", 0, 0, 0}));
  // The custom size depends on its row as well: without a row 256 the size is cleared and the box
  // stays off.
  EXPECT_EQ(Lookup(256), (Result{0, "", 0, 0, 0}));
}

// In the setup window, 82 shows the paper's name, 84 and 86 its width and height, 101 its type,
// and 87 is the Customise box.
class CustomiseTest : public SetupFixture {
 protected:
  void OpenOnA4() {
    ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "in", "TXT"}));
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
    ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::SelectTab(1, 3)));
    ASSERT_NO_FATAL_FAILURE(Settle());
    // Paper 9 is chosen through the printer, as a user would.
    win::PrintDialogAnswer answer{true, {}};
    // The answer has to be queued before Choose(5), which brings up the print dialog that uses it.
    answer.settings.device = "Colour Laser";
    answer.settings.paper = 9;
    dialogs->AnswerPrintDialog(answer);
    ASSERT_NO_FATAL_FAILURE(Choose(5));
    ASSERT_TRUE(Eventually([&] { return Shown(82) == "A4 210 x 297 mm"; })) << "got " << Shown(82);
  }
  // Not the opposite of Locked below: a missing control, or one that is only disabled or only
  // transparent, gives false for both.
  bool Editable(int field) {
    const auto control = ControlOf(kSetup, field);
    return control && !control->disabled && !control->transparent;
  }
  bool Locked(int field) {
    const auto control = ControlOf(kSetup, field);
    return control && control->disabled && control->transparent;
  }
};

TEST_F(CustomiseTest, TickingItWithARow256MakesTheSizeEditable) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable());
  ASSERT_NO_FATAL_FAILURE(OpenOnA4());
  EXPECT_TRUE(Editable(84) && Editable(86)) << "the size entries start enabled";
  EXPECT_FALSE(Checked(87));
  ASSERT_NO_FATAL_FAILURE(Choose(87));
  ASSERT_TRUE(Eventually([&] { return Shown(101) == "256"; })) << "got " << Shown(101);
  EXPECT_EQ(Shown(82), "User Defined Size") << "the row's name replaces Custom at the refresh";
  EXPECT_EQ(Shown(84), "2,100") << "the size stays that of the previous paper";
  EXPECT_EQ(Shown(86), "2,970");
  EXPECT_TRUE(Checked(87));
  EXPECT_TRUE(Eventually([&] { return Editable(84) && Editable(86); }));

  // 1500 differs from the 2,100 of A4 and the 1,111 of row 256, so the check after the tab change
  // shows that the typed width itself survived.
  ASSERT_NO_FATAL_FAILURE(Type(84, "1500"));
  ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::SelectTab(1, 1)));  // a refresh keeps a custom size
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Shown(84), "1,500");

  ASSERT_NO_FATAL_FAILURE(Choose(87));  // clearing it on the custom paper: the table's row 256 comes back, still custom
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_TRUE(Checked(87)) << "the box is ticked again at once";
  EXPECT_EQ(Shown(101), "256");
  // Here the width and height come from row 256 and replace the typed 1,500 and the kept 2,970,
  // whereas ticking the box kept the size already shown.
  EXPECT_EQ(Shown(84), "1,111");
  EXPECT_EQ(Shown(86), "2,222");
}

TEST_F(CustomiseTest, TickingItWithoutARow256ClearsThePaper) {
  // With only row 9 in the table, the switch to type 256 finds nothing and clears the paper, just
  // as for any other type the table lacks.
  ASSERT_NO_FATAL_FAILURE(WritePaperTable({{9, "A4 210 x 297 mm", 2100, 2970}}));
  ASSERT_NO_FATAL_FAILURE(OpenOnA4());
  ASSERT_NO_FATAL_FAILURE(Choose(87));
  ASSERT_TRUE(Eventually([&] { return Shown(101) == "0"; })) << "got " << Shown(101);
  EXPECT_EQ(Shown(82), "");
  EXPECT_EQ(Shown(84), "0");
  EXPECT_EQ(Shown(86), "0");
  EXPECT_FALSE(Checked(87)) << "the box clears itself again";
  EXPECT_TRUE(Eventually([&] { return Locked(84) && Locked(86); }));
}

TEST_F(CustomiseTest, ASizeTypedForAStandardPaperIsReplacedAtTheNextRefresh) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable());
  ASSERT_NO_FATAL_FAILURE(OpenOnA4());
  ASSERT_NO_FATAL_FAILURE(Type(84, "1234"));
  ASSERT_TRUE(Eventually([&] { return Shown(84) == "1,234"; }));
  // Changing the tab causes a refresh, which loads row 9 again and overwrites the typed 1,234 with
  // 2,100. Only the custom paper keeps a typed size.
  ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::SelectTab(1, 1)));
  EXPECT_TRUE(Eventually([&] { return Shown(84) == "2,100"; })) << "got " << Shown(84);
}

}  // namespace
}  // namespace setup_test
