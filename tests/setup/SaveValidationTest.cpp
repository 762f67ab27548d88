// Save's checks: each message with its exact text, the control it selects, several messages in
// turn, nothing stored while any fails; and the duplicate folder and extension refused by the
// file with nothing written.
#include "setup/SetupFixture.h"
#include "setup/SetupValidation.h"

namespace setup_test {
namespace {

// Tests the save checks at two levels: direct calls on records in memory, then the running setup
// window driven by scripted input. The window tests store definitions, open the window, queue an
// OK answer for each expected box, choose button 107 and read back the messages, the focus and the
// stored records. Both levels share these texts, so the wording has to match to the letter in
// each. The message list and the sound count keep growing during a test, so later steps count from
// earlier totals.
constexpr const char* kNoPrinter = "Unable to save record. Must have a printer name.";
constexpr const char* kNoPath = "Unable to save record. Must have a spooler path.";
constexpr const char* kNoExtension = "Unable to save record. Must have a file extension.";
constexpr const char* kBadCharacter =
    "Unable to save record. \r\nInvalid character entered in file extension.\r\nWild cards and alphanumerics only";
constexpr const char* kShortTimer = "Unable to save record. Timer cannot be less than 100. (One second).";

TEST(SetupValidation, ExtensionCharacters) {
  struct Case {
    const char* extension;
    bool allowed;
  };
  // An empty extension passes here because a missing one is reported by a separate check with its
  // own message. A blank is refused at the start as well as in the middle.
  const Case cases[] = {
      {"TXT", true}, {"txt", true}, {"0-9", true}, {"a_b", true}, {"*", true},  {"??1", true},
      {"", true},    {"A#B", false}, {"A.B", false}, {"A B", false}, {" AB", false}, {"A/", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setup::ExtensionCharactersAllowed(c.extension), c.allowed) << "\"" << c.extension << "\"";
  }
}

TEST(SetupValidation, EveryFailingCheckInItsOrder) {
  // A fresh record has a blank printer name, path and extension, so with the short timer four
  // checks fail. The blank extension yields one message, not a second one about its characters.
  engine::DefRecord definition;
  definition.TIMER = 50;
  const auto failed = setup::CheckDefinition(definition);
  ASSERT_EQ(failed.size(), 4u);
  EXPECT_EQ(failed[0].message, kNoPrinter);
  // The control is the button beside the printer name, since entry 4 is disabled in the window's
  // definition. The path likewise selects its button, 9, while the extension and timer select
  // their own entries.
  EXPECT_EQ(failed[0].control, 5);
  EXPECT_EQ(failed[1].message, kNoPath);
  EXPECT_EQ(failed[1].control, 9);
  EXPECT_EQ(failed[2].message, kNoExtension);
  EXPECT_EQ(failed[2].control, 13);
  EXPECT_EQ(failed[3].message, kShortTimer);
  EXPECT_EQ(failed[3].control, 11);

  definition.USEDEFAULT = 1;  // the default printer needs no name
  definition.SPOOLERPATH = "C:\\IN";
  definition.FILEEXTENSION = "#.#";
  definition.TIMER = 100;
  const auto one = setup::CheckDefinition(definition);
  ASSERT_EQ(one.size(), 1u) << "one message however many characters are wrong";
  EXPECT_EQ(one[0].message, kBadCharacter);
  EXPECT_EQ(one[0].control, 13);
  // The bad extension is still in the record, so the timer failure makes two. 99 fails where 100
  // passed just above.
  definition.TIMER = 99;
  EXPECT_EQ(setup::CheckDefinition(definition).size(), 2u);
}

class SaveValidationTest : public SetupFixture {};

TEST_F(SaveValidationTest, EachFailingCheckShowsItsBoxAndSelectsItsControl) {
  ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "in", "TXT", 150}));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  struct Case {
    const char* what;
    const char* folder;
    const char* extension;
    const char* timer;
    std::vector<const char*> messages;
    // Where the focus rests after the last box. The first case passes through three messages and
    // ends on 11, the control of the last one.
    int focus;
  };
  const Case cases[] = {
      {"blank folder, extension and short timer", "", "", "50", {kNoPath, kNoExtension, kShortTimer}, 11},
      {"a full stop in the extension", "x", "a.b", "100", {kBadCharacter}, 13},
      {"a blank between two characters", "x", "a b", "100", {kBadCharacter}, 13},
      {"a number sign", "x", "#", "150", {kBadCharacter}, 13},
      {"a timer of 99", "x", "txt", "99", {kShortTimer}, 11},
      {"blank folder only", "", "txt", "100", {kNoPath}, 9},
  };
  // Messages of earlier cases stay in the list. After the first case this is 3, so the second case
  // finds its box at index 3.
  std::size_t shown = 0;
  for (const Case& c : cases) {
    // All three fields are retyped in each case, because a refused save leaves the previous case's
    // text in the window.
    ASSERT_NO_FATAL_FAILURE(Type(8, c.folder));
    ASSERT_NO_FATAL_FAILURE(Type(13, c.extension));
    ASSERT_NO_FATAL_FAILURE(Type(11, c.timer));
    // The answers are queued before the save is chosen, one for each box, so that each box finds
    // its reply when it opens.
    for (std::size_t i = 0; i < c.messages.size(); ++i) dialogs->AnswerMessage(win::buttons::kOk);
    const std::size_t soundsBefore = mirror->SoundsPlayed();
    ASSERT_NO_FATAL_FAILURE(Choose(107));
    ASSERT_TRUE(Eventually([&] { return dialogs->Messages().size() == shown + c.messages.size(); })) << c.what;
    // The focus is waited for separately, as a recorded message does not prove that the mirror
    // already shows the new focus.
    ASSERT_TRUE(Eventually([&] { return FocusOf(kSetup) == c.focus; }))
        << c.what << ": got the focus on " << FocusOf(kSetup) << ", expected " << c.focus;
    const auto messages = dialogs->Messages();
    for (std::size_t i = 0; i < c.messages.size(); ++i) {
      const win::MessageRequest& box = messages[shown + i];
      EXPECT_EQ(box.text, c.messages[i]) << c.what;
      EXPECT_EQ(box.caption, "Save error");
      EXPECT_EQ(box.icon, win::MessageIcon::None);
      EXPECT_EQ(box.buttons, win::buttons::kOk);
    }
    EXPECT_EQ(mirror->SoundsPlayed(), soundsBefore + c.messages.size()) << c.what << ": one sound per box";
    shown += c.messages.size();
    // Reads the definitions from the file, as the window's fields hold the typed values and would
    // prove nothing about storage.
    const auto stored = Definitions();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].SPOOLERPATH.Str(), settings / "in") << c.what << ": nothing is stored";
    EXPECT_EQ(stored[0].FILEEXTENSION.Str(), "TXT") << c.what;
    EXPECT_EQ(stored[0].TIMER, 150) << c.what;
  }
}

TEST_F(SaveValidationTest, APrinterNameIsNeededUnlessTheDefaultPrinterIsUsed) {
  ASSERT_NO_FATAL_FAILURE(Store({1, "", settings / "a", "AAA"}));
  // The last two values are the timer, 100, and the default-printer flag, 1. The first definition
  // leaves the flag at 0, so the two differ in the point under test.
  ASSERT_NO_FATAL_FAILURE(Store({2, "", settings / "b", "BBB", 100, 1}));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  dialogs->AnswerMessage(win::buttons::kOk);
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  ASSERT_TRUE(Eventually([&] { return dialogs->Messages().size() == 1; }));
  EXPECT_EQ(dialogs->Messages()[0].text, kNoPrinter);
  EXPECT_TRUE(Eventually([&] { return FocusOf(kSetup) == 5; })) << "got " << FocusOf(kSetup);

  ASSERT_NO_FATAL_FAILURE(Choose(105));
  ASSERT_TRUE(PositionIs("Spooler 2 of 2"));
  ASSERT_NO_FATAL_FAILURE(Type(11, "300"));
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  // Waits until the save has been handled. Without this the count could be read before an unwanted
  // second box had time to appear.
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(dialogs->Messages().size(), 1u) << "USEDEFAULT 1 saves with a blank name";
  EXPECT_EQ(Definitions()[1].TIMER, 300);
}

TEST_F(SaveValidationTest, ADuplicateFolderAndExtensionIsRefusedAndNothingIsWritten) {
  const std::string folder = settings / "shared";
  // Definitions 1 and 3 share the folder with different extensions, which shows that the folder
  // alone is no duplicate. The test then moves definition 2 onto the pair held by definition 1.
  ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", folder, "TXT"}));
  ASSERT_NO_FATAL_FAILURE(Store({2, "Dot Matrix", settings / "other", "DOC"}));
  ASSERT_NO_FATAL_FAILURE(Store({3, "Dot Matrix", folder, "LST"}));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  ASSERT_NO_FATAL_FAILURE(Choose(105));
  ASSERT_TRUE(PositionIs("Spooler 2 of 3"));
  std::string upperFolder = folder;
  // The folder is typed in capitals to show that the duplicate is found whatever the case. The
  // cast keeps toupper defined for characters with negative values.
  for (char& c : upperFolder) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  ASSERT_NO_FATAL_FAILURE(Type(8, upperFolder));
  ASSERT_NO_FATAL_FAILURE(Type(13, "txt"));
  ASSERT_NO_FATAL_FAILURE(Type(28, "900"));  // a settings edit, which must not be written either
  dialogs->AnswerMessage(win::buttons::kOk);
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  ASSERT_TRUE(Eventually([&] { return dialogs->Messages().size() == 1; }));
  const win::MessageRequest box = dialogs->Messages()[0];
  EXPECT_EQ(box.text, "Unable to save record. Creates Duplicate Key");
  EXPECT_EQ(box.caption, "Save error");
  EXPECT_EQ(box.icon, win::MessageIcon::None);
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(mirror->SoundsPlayed(), 1u);
  const auto stored = Definitions();
  ASSERT_EQ(stored.size(), 3u);
  EXPECT_EQ(stored[1].SPOOLERPATH.Str(), settings / "other");
  EXPECT_EQ(stored[1].FILEEXTENSION.Str(), "DOC");
  // The test stores only definitions, yet a settings record for 2 must exist by now, with its
  // margin still 0.
  ASSERT_TRUE(Settings(2).has_value());
  EXPECT_EQ(Settings(2)->TOPMARGIN, 0) << "the settings are not written either";
  EXPECT_EQ(Shown(13), "TXT") << "the edits stay in the window";

  ASSERT_NO_FATAL_FAILURE(Type(13, "lsx"));  // the same folder with another extension is fine
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  ASSERT_NO_FATAL_FAILURE(Settle());
  // Still the one message from the refused save. The 900 typed before that refusal is written by
  // this save.
  EXPECT_EQ(dialogs->Messages().size(), 1u);
  EXPECT_EQ(Definitions()[1].FILEEXTENSION.Str(), "LSX");
  EXPECT_EQ(Settings(2)->TOPMARGIN, 900);
}

}  // namespace
}  // namespace setup_test
