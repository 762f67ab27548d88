// The setup's pickers with scripted answers: the printer dialog and what it copies back, the
// printer selected again afterwards, the font dialogs, the folder and picture-file choosers,
// the Clear button and the Preview and Duplex boxes.
#include <filesystem>

#include "setup/LocateFile.h"
#include "setup/SelectedPrinterDialog.h"
#include "setup/SetupFixture.h"

namespace setup_test {
namespace {

using platform::values::Decimal;

// Drives the setup window by control number and answers its pickers from a script, so no real
// dialog opens. Most tests store a definition, open the window, queue an answer and only then
// choose the button that takes it. The window reacts in its own time, so a test waits until a
// control shows the new value or the window has settled. Checks then read three places: the
// controls, the requests the dialogs recorded, and the files after a Save through control 107. The
// last two tests call the helper functions directly, without a window.
class SetupPickersTest : public SetupFixture {
 protected:
  // Each step needs the one before it, and a fatal failure ends only the function it occurs in.
  // That is why every step is wrapped here, and why callers wrap the call again to stop their own
  // test. A blank `printer` leaves the definition without one, so the first print dialog has to
  // fall back on the default printer.
  void OpenOne(const std::string& printer = "") {
    ASSERT_NO_FATAL_FAILURE(WritePaperTable());
    ASSERT_NO_FATAL_FAILURE(Store({1, printer, settings / "in", "TXT"}));
    ASSERT_NO_FATAL_FAILURE(OpenSetup());
  }
  // Requests pile up over a whole test, in the order the dialogs were shown, so index 1 is the
  // second print dialog even if other kinds came between. The result holds copies, which later
  // dialogs don't change.
  std::vector<win::PrintDialogRequest> PrintRequests() {
    std::vector<win::PrintDialogRequest> found;
    for (const auto& shown : dialogs->ShownDialogs())
      if (auto* r = std::get_if<win::PrintDialogRequest>(&shown.request)) found.push_back(*r);
    return found;
  }
  // `R` must be one of the request variant's alternatives, or `get_if` does not compile. Dialogs
  // of another kind yield a null pointer and are skipped, so the indexes count dialogs of type `R`
  // only.
  template <class R>
  std::vector<R> Requests() {
    std::vector<R> found;
    for (const auto& shown : dialogs->ShownDialogs())
      if (auto* r = std::get_if<R>(&shown.request)) found.push_back(*r);
    return found;
  }
  // Saves the definition shown (it has a printer by then) and returns what was stored.
  engine::SetRecord SavedSettings() {
    Choose(107);
    Settle();
    // The ASSERT macros need a void function, so a failed Save is caught here and a blank record
    // returned.
    if (HasFatalFailure()) return {};
    // Messages are collected over the whole test, so a box shown earlier fails this check as well,
    // not only one raised by the Save.
    EXPECT_TRUE(dialogs->Messages().empty());
    // A missing settings row becomes a blank record, so the caller's comparisons with non-blank
    // values fail instead of an empty optional being read.
    return Settings(1).value_or(engine::SetRecord{});
  }
  std::string SelectedDevice() { return printing::PrinterDevice(); }
};

// Runs the dialog twice. The first round starts from a blank printer name and settings that were
// not copied before; the second shows that the values copied by the first are what the next dialog
// opens with.
TEST_F(SetupPickersTest, ThePrinterDialogCopiesThePrintersPropertiesBack) {
  ASSERT_NO_FATAL_FAILURE(OpenOne());
  win::PrintDialogAnswer answer{true, {}};
  // The values differ from what the dialog is opened with, for example 3 copies against 1 and 80
  // percent against 100, so a field that is not copied back shows up below.
  answer.settings = {.device = "Dot Matrix", .paper = 70, .percent = 80, .copies = 3, .duplex = 1,
                     .resolution = 240, .yResolution = 144, .paperBin = 4, .color = 1, .fontMode = 2};
  dialogs->AnswerPrintDialog(answer);
  ASSERT_NO_FATAL_FAILURE(Choose(5));
  ASSERT_TRUE(Eventually([&] { return Shown(4) == "Dot Matrix"; })) << "got " << Shown(4);

  const auto requests = PrintRequests();
  // Has to be fatal, because the lines below index the first request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].caption, "Spooler Printer");
  EXPECT_FALSE(requests[0].selectionOption);
  EXPECT_EQ(requests[0].settings.device, "Colour Laser") << "a blank name selects the default printer";
  EXPECT_EQ(requests[0].settings.copies, 1);
  EXPECT_EQ(requests[0].settings.percent, 100);
  EXPECT_EQ(requests[0].settings.resolution, 600) << "never copied before: the printer's own settings";
  EXPECT_EQ(requests[0].settings.duplex, 2) << "the laser's long-edge duplex in the dialog's numbering";

  // Control 4 already shows the Dot Matrix here, so the definition's printer and the selected
  // printer are two separate things: choosing one must not leave the other changed.
  EXPECT_EQ(SelectedDevice(), "Colour Laser") << "the printer selected before is selected again";
  const engine::SetRecord s = SavedSettings();
  EXPECT_EQ(Definitions()[0].PRINTERNAME.Str(), "Dot Matrix");
  EXPECT_EQ(s.PAPERTYPE, 70);
  // The expected name stops in mid-word after 25 characters, so a change in the length kept shows
  // up here.
  EXPECT_EQ(s.PAPERNAME.Str(), "A6 105 x 148 mm with a lo");
  // Sizes are in tenths of a millimetre: 105 mm is stored as 1050 and 148 mm as 1480.
  EXPECT_EQ(s.PAPERWIDTH, 1050);
  EXPECT_EQ(s.PAPERHEIGHT, 1480);
  EXPECT_EQ(s.PERCENT, 80);
  EXPECT_EQ(s.COPIES, 3);
  // The dialog answered 1, its number for one-sided, which is stored as 0. Storing the 1 unchanged
  // would give the value that the ticked Duplex box stores.
  EXPECT_EQ(s.DUPLEX, 0) << "a one-sided printer never ticks the Duplex box";
  EXPECT_EQ(s.RESOLUTION, 240);
  EXPECT_EQ(s.RESOLUTIONY, 144);
  EXPECT_EQ(s.PAPERBIN, 4);
  EXPECT_EQ(s.COLOR, 1);
  EXPECT_EQ(s.FONTMODE, 2);
  EXPECT_FALSE(Checked(37));

  // Copied once, the settings go to the printer before the next dialog.
  win::PrintDialogAnswer twoSided = answer;
  // Going back to the laser changes the text in control 4, which gives the wait below something to
  // see.
  twoSided.settings.device = "Colour Laser";
  twoSided.settings.duplex = 3;
  twoSided.settings.copies = 300;  // does not fit a BYTE
  dialogs->AnswerPrintDialog(twoSided);
  ASSERT_NO_FATAL_FAILURE(Choose(5));
  ASSERT_TRUE(Eventually([&] { return Shown(4) == "Colour Laser"; }));
  const auto second = PrintRequests().at(1);
  EXPECT_EQ(second.settings.device, "Dot Matrix") << "the definition's printer is shown";
  EXPECT_EQ(second.settings.resolution, 240);
  EXPECT_EQ(second.settings.paperBin, 4);
  EXPECT_EQ(second.settings.color, 1);
  EXPECT_EQ(second.settings.copies, 3);
  EXPECT_EQ(second.settings.percent, 80);
  EXPECT_EQ(SelectedDevice(), "Colour Laser") << "the chosen printer was the one selected before";
  const engine::SetRecord again = SavedSettings();
  EXPECT_EQ(again.DUPLEX, 3) << "short-edge duplex is kept as the printer reports it";
  // Cutting 300 down to its low byte would give 44, so this tells a limit from a wrap-around.
  EXPECT_EQ(again.COPIES, 255) << "a count above 255 is kept at 255";
}

// The dialog offers the chosen printer's own choices, so what it hands back after a switch of
// printers is that printer's, and is kept as it comes.
TEST_F(SetupPickersTest, SwitchingPrintersKeepsWhatTheDialogHandsBack) {
  // The definition starts without a printer, so the dialog opens with the laser's values and the
  // answer then names the other printer.
  ASSERT_NO_FATAL_FAILURE(OpenOne());
  win::PrintDialogAnswer answer{true, {}};
  answer.settings = {.device = "Dot Matrix", .paper = 9, .percent = 100, .copies = 2, .duplex = 2,
                     .resolution = 600, .yResolution = 600, .paperBin = 0, .color = 2, .fontMode = 0};
  dialogs->AnswerPrintDialog(answer);
  ASSERT_NO_FATAL_FAILURE(Choose(5));
  ASSERT_TRUE(Eventually([&] { return Shown(4) == "Dot Matrix"; })) << "got " << Shown(4);
  ASSERT_EQ(PrintRequests().size(), 1u);
  EXPECT_EQ(PrintRequests()[0].settings.paper, 9) << "the laser's paper was shown";
  // Paper 9, duplex 2 and 600 by 600 must all survive the change of printer, neither reset nor
  // replaced by what the laser had.
  const engine::SetRecord s = SavedSettings();
  EXPECT_EQ(s.PAPERTYPE, 9);
  EXPECT_EQ(s.DUPLEX, 2);
  EXPECT_EQ(s.RESOLUTION, 600);
  EXPECT_EQ(s.RESOLUTIONY, 600);
  EXPECT_EQ(s.COLOR, 2);
  EXPECT_EQ(s.COPIES, 2);

  // No paper named: the chosen printer's own.
  answer.settings.paper = 0;
  dialogs->AnswerPrintDialog(answer);
  Choose(5);
  ASSERT_TRUE(Eventually([&] { return Shown(101) == "1"; })) << "got " << Shown(101);
  EXPECT_EQ(Shown(82), "Letter 8 1/2 x 11 in");
}

// The paper the dialog hands back, by the paper table: a standard paper takes the table's name
// and size; the custom paper, or a paper the table lacks, takes the custom row's name with the
// size the dialog gives.
TEST_F(SetupPickersTest, ThePaperChosenIsStoredByThePaperTable) {
  // Width and height are what the dialog answers, in tenths of a millimetre; the strings are what
  // the controls show, with a thousands separator. Letter tells the two sources apart: the answer
  // says 2160 by 2790, but the table's 2,159 by 2,794 must win.
  const struct {
    const char* what;
    int paper, width, height;
    const char* type;
    const char* name;
    const char* shownWidth;
    const char* shownHeight;
  } cases[] = {
      {"Letter, with its size rounded by the printer", 1, 2160, 2790, "1", "Letter 8 1/2 x 11 in", "2,159", "2,794"},
      {"the custom paper with its size", 256, 4064, 5080, "256", "User Defined Size", "4,064", "5,080"},
      {"a paper the table lacks, with its size", 123, 2032, 2540, "256", "User Defined Size", "2,032", "2,540"},
  };
  OpenOne();
  for (const auto& c : cases) {
    win::PrintDialogAnswer answer{true, {}};
    answer.settings = {.device = "Colour Laser", .paper = c.paper, .paperWidth = c.width, .paperHeight = c.height,
                       .copies = 1, .color = 2};
    dialogs->AnswerPrintDialog(answer);
    Choose(5);
    Send(win::UserInput::SelectTab(1, 1));  // changes of tab refresh: the paper lookup runs
    Send(win::UserInput::SelectTab(1, 3));
    // Type and width are waited for together because the last two cases both show type 256. The
    // type alone would already match the second case's paper while the third is still on its way.
    ASSERT_TRUE(Eventually([&] { return Shown(101) == c.type && Shown(84) == c.shownWidth; }))
        << c.what << ": got " << Shown(101) << " " << Shown(84);
    EXPECT_EQ(Shown(82), c.name) << c.what;
    EXPECT_EQ(Shown(86), c.shownHeight) << c.what;
    // Compared as a string, since comparing two `const char*` values would compare addresses.
    const bool custom = std::string(c.type) == "256";
    EXPECT_TRUE(Eventually([&] { return Checked(87) == custom; })) << c.what;
  }
  // Each dialog opens at the definition's paper, the custom one with its size.
  const auto requests = PrintRequests();
  // Each dialog opens with what the round before left, so request 1 shows the Letter paper of the
  // first answer and request 2 the custom paper of the second. The third answer is checked only
  // through the controls.
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[1].settings.paper, 1);
  EXPECT_EQ(requests[2].settings.paper, 256);
  EXPECT_EQ(requests[2].settings.paperWidth, 4064);
  EXPECT_EQ(requests[2].settings.paperHeight, 5080);
}

// Cancel drops the dialog's answer, yet a scale or copies value of 0 is still replaced by its
// default, 100 and 1.
TEST_F(SetupPickersTest, CancelKeepsEverythingButTheScaleAndCopiesDefaults) {
  ASSERT_NO_FATAL_FAILURE(OpenOne("Dot Matrix"));
  ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::SelectTab(1, 3)));
  ASSERT_NO_FATAL_FAILURE(Type(80, "0"));
  ASSERT_NO_FATAL_FAILURE(Type(36, "0"));
  ASSERT_NO_FATAL_FAILURE(Settle());
  // Makes sure the 0 has arrived before the dialog opens. Otherwise the wait for "1" below could
  // be met by a value from before the typing.
  ASSERT_EQ(Shown(36), "0");
  // Selects a printer other than the definition's, so that the check of the selected device can
  // tell whether it was put back after the dialog showed the Dot Matrix.
  printing::SetPrinterDevice("Colour Laser");
  dialogs->AnswerPrintDialog(win::PrintDialogAnswer{false, {}});
  ASSERT_NO_FATAL_FAILURE(Choose(5));
  ASSERT_TRUE(Eventually([&] { return Shown(36) == "1"; })) << "got " << Shown(36);
  EXPECT_EQ(Shown(80), "100");
  EXPECT_EQ(PrintRequests().at(0).settings.device, "Dot Matrix");
  EXPECT_EQ(Shown(4), "Dot Matrix");
  EXPECT_EQ(SelectedDevice(), "Colour Laser");
  EXPECT_EQ(Shown(82), "") << "the paper is unchanged";
}

// The same unknown paper as in the table of cases above, but without a size. There it became the
// custom paper; with no size to store, the earlier A4 stays.
TEST_F(SetupPickersTest, APaperTheTableLacksKeepsThePaperFields) {
  ASSERT_NO_FATAL_FAILURE(OpenOne());
  win::PrintDialogAnswer answer{true, {}};
  answer.settings = {.device = "Colour Laser", .paper = 9, .copies = 1, .color = 2};
  dialogs->AnswerPrintDialog(answer);
  ASSERT_NO_FATAL_FAILURE(Choose(5));
  ASSERT_TRUE(Eventually([&] { return Shown(82) == "A4 210 x 297 mm"; }));
  answer.settings.paper = 123;  // not in the table
  // The paper fields are expected not to change, so the new count of copies is what shows that the
  // second answer has been taken.
  answer.settings.copies = 2;
  dialogs->AnswerPrintDialog(answer);
  ASSERT_NO_FATAL_FAILURE(Choose(5));
  ASSERT_TRUE(Eventually([&] { return Shown(36) == "2"; }));
  EXPECT_EQ(Shown(82), "A4 210 x 297 mm");
  EXPECT_EQ(Shown(101), "9");
}

// A custom paper that comes without a size gets 210 by 297 mm, shown as 2,100 by 2,970.
TEST_F(SetupPickersTest, ACustomPaperFromThePrinterIsA4SizedAndTicksCustomise) {
  ASSERT_NO_FATAL_FAILURE(OpenOne());
  win::PrintDialogAnswer answer{true, {}};
  answer.settings = {.device = "Colour Laser", .paper = 256, .copies = 1, .color = 2};
  dialogs->AnswerPrintDialog(answer);
  ASSERT_NO_FATAL_FAILURE(Choose(5));
  ASSERT_TRUE(Eventually([&] { return Shown(101) == "256"; }));
  EXPECT_EQ(Shown(82), "User Defined Size");
  EXPECT_EQ(Shown(84), "2,100");
  EXPECT_EQ(Shown(86), "2,970");
  EXPECT_FALSE(Checked(87)) << "the box follows at the next refresh";
  ASSERT_NO_FATAL_FAILURE(Send(win::UserInput::SelectTab(1, 3)));
  EXPECT_TRUE(Eventually([&] { return Checked(87); }));
}

TEST_F(SetupPickersTest, TheFontDialogsWriteFaceSizeColourAndStyle) {
  ASSERT_NO_FATAL_FAILURE(OpenOne("Dot Matrix"));
  // The answer holds face, size, colour and style. The numbers are shown in decimal: 0x0000FF as
  // 255, and the style as 700 + 4096 + 16384 = 21,180.
  win::FontDialogAnswer normal{true, {"Liberation Mono", 10, 0x0000FF, 700 | 0x1000 | 0x4000}};
  dialogs->AnswerFontDialog(normal);
  ASSERT_NO_FATAL_FAILURE(Choose(41));
  ASSERT_TRUE(Eventually([&] { return Shown(40) == "Liberation Mono"; })) << "got " << Shown(40);
  EXPECT_EQ(Shown(43), "10.00");
  EXPECT_EQ(Shown(45), "255");
  EXPECT_EQ(Shown(47), "21,180");

  // Cancels the small font's dialog. No control is expected to change, so there is nothing to wait
  // for here; the count of three requests below shows that this dialog did open.
  dialogs->AnswerFontDialog(win::FontDialogAnswer{false, {}});
  ASSERT_NO_FATAL_FAILURE(Choose(48));
  win::FontDialogAnswer expanded{true, {"DejaVu Sans", 30, 0x00FF00, 400 | 0x2000}};
  dialogs->AnswerFontDialog(expanded);
  ASSERT_NO_FATAL_FAILURE(Choose(57));
  ASSERT_TRUE(Eventually([&] { return Shown(54) == "DejaVu Sans"; }));

  const auto requests = Requests<win::FontDialogRequest>();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_EQ(requests[0].caption, "Select Normal Font");
  EXPECT_EQ(requests[0].start.face, "DKM Base");
  EXPECT_EQ(requests[0].start.size, 12);
  EXPECT_EQ(requests[0].start.style, 400);
  // The definition prints on the Dot Matrix, but the font dialog gets the device selected in the
  // process.
  EXPECT_EQ(requests[0].printerDevice, "Colour Laser") << "the fonts of the selected printer";
  EXPECT_EQ(requests[1].caption, "Select Small Font");
  EXPECT_EQ(requests[1].start.size, 7) << "7.5 points start as 7";
  EXPECT_EQ(requests[2].caption, "Select Expanded Font");

  const engine::SetRecord s = SavedSettings();
  EXPECT_EQ(s.NORMALFONT.Str(), "Liberation Mono");
  EXPECT_EQ(s.NORMALFONTSIZE.Value(), Decimal(10));
  EXPECT_EQ(s.NORMALFONTCOLOR, 0xFF);
  EXPECT_EQ(s.NORMALFONTSTYLE, 700 | 0x1000 | 0x4000);
  EXPECT_EQ(s.SMALLFONT.Str(), "DKM Double Height") << "Cancel changes nothing";
  // The dialog was opened with 7, so this also shows that the shortened start size is not written
  // back on Cancel.
  EXPECT_EQ(s.SMALLFONTSIZE.Value(), Decimal::Parse("7.5"));
  EXPECT_EQ(s.EXPANDEDFONTSIZE.Value(), Decimal(30));
  EXPECT_EQ(s.EXPANDEDFONTSTYLE, 400 | 0x2000);
  EXPECT_EQ(s.EXPANDEDVPOSITION.Value(), Decimal::Parse("-133")) << "the offsets are not touched";
}

TEST_F(SetupPickersTest, TheFolderAndPictureChoosersAndClear) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable());
  // The last-page footer image has no visible row, but Clear blanks it too.
  ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "in", "TXT", 100, 0, "/pictures/last.emf"}));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  // This folder is not created here: the control takes the chooser's answer as it comes.
  const std::string chosenFolder = settings / "chosen";
  dialogs->AnswerFolderDialog(chosenFolder);
  ASSERT_NO_FATAL_FAILURE(Choose(9));
  ASSERT_TRUE(Eventually([&] { return Shown(8) == chosenFolder; })) << "got " << Shown(8);
  // An empty answer stands for Cancel, here and for the file dialog below.
  dialogs->AnswerFolderDialog(std::nullopt);
  ASSERT_NO_FATAL_FAILURE(Choose(9));
  // Each of the three images gets a path of its own, so an answer landing in the wrong row is
  // noticed.
  dialogs->AnswerFileDialog("/pictures/head.bmp");
  ASSERT_NO_FATAL_FAILURE(Choose(14));
  dialogs->AnswerFileDialog("/pictures/body.jpg");
  ASSERT_NO_FATAL_FAILURE(Choose(17));
  dialogs->AnswerFileDialog("/pictures/foot.wmf");
  ASSERT_NO_FATAL_FAILURE(Choose(21));
  dialogs->AnswerFileDialog(std::nullopt);
  ASSERT_NO_FATAL_FAILURE(Choose(21));
  // The last chooser was cancelled and changes no control, so the test waits for the window to
  // settle instead of for a text.
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Shown(8), chosenFolder) << "a cancelled folder chooser keeps the folder";
  EXPECT_EQ(Shown(16), "/pictures/head.bmp");
  EXPECT_EQ(Shown(20), "/pictures/body.jpg");
  EXPECT_EQ(Shown(23), "/pictures/foot.wmf") << "a cancelled file dialog keeps the image";

  const auto folders = Requests<win::FolderDialogRequest>();
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_EQ(folders[0].title, "Locate Folder");
  EXPECT_EQ(folders[0].initialFolder, std::filesystem::current_path().string())
      << "the folder named does not exist: the current directory";
  const auto files = Requests<win::FileDialogRequest>();
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].title, "Locate File");
  EXPECT_EQ(files[0].filter, setup::kPictureFilter);
  EXPECT_EQ(files[0].initialFolder, std::filesystem::current_path().string());
  EXPECT_EQ(files[3].initialFile, "/pictures/foot.wmf") << "the dialog starts at the image named";

  // Saves once before Clear, so the files are known to hold the images and the blanks found later
  // must come from Clear. It also shows that an ordinary Save keeps the last-page footer image.
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Definitions()[0].DOCUMENTBODYIMAGE.Str(), "/pictures/body.jpg");
  EXPECT_EQ(Definitions()[0].DOCUMENTLASTFOOTERIMAGE.Str(), "/pictures/last.emf");

  ASSERT_NO_FATAL_FAILURE(Choose(18));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Shown(16), "");
  EXPECT_EQ(Shown(20), "");
  EXPECT_EQ(Shown(23), "");
  // Clear has so far been checked only in the controls; this Save carries the blanks to the stored
  // definition.
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  ASSERT_NO_FATAL_FAILURE(Settle());
  const engine::DefRecord cleared = Definitions()[0];
  EXPECT_TRUE(cleared.DOCUMENTHEADERIMAGE.IsBlank());
  EXPECT_TRUE(cleared.DOCUMENTFOOTERIMAGE.IsBlank());
  EXPECT_TRUE(cleared.DOCUMENTLASTFOOTERIMAGE.IsBlank());
  // Clear blanks the pictures but leaves the folder alone.
  EXPECT_EQ(cleared.SPOOLERPATH.Str(), chosenFolder);
}

TEST_F(SetupPickersTest, TheFolderChooserOpensAtAnExistingFolder) {
  std::filesystem::create_directory(settings / "watched");
  ASSERT_NO_FATAL_FAILURE(OpenOne("Dot Matrix"));
  // The folder is typed and not saved, while the stored definition still names another one, so the
  // chooser must start from the edited value.
  ASSERT_NO_FATAL_FAILURE(Type(8, settings / "watched"));
  dialogs->AnswerFolderDialog(std::nullopt);
  ASSERT_NO_FATAL_FAILURE(Choose(9));
  ASSERT_NO_FATAL_FAILURE(Settle());
  const auto folders = Requests<win::FolderDialogRequest>();
  ASSERT_EQ(folders.size(), 1u);
  EXPECT_EQ(folders[0].initialFolder, settings / "watched");
}

// Follows both boxes from tick to file, then takes the Duplex tick away again: ticked stores 1,
// unticked stores 0.
TEST_F(SetupPickersTest, PreviewAndDuplexBoxesSetTheirFields) {
  ASSERT_NO_FATAL_FAILURE(OpenOne("Dot Matrix"));
  ASSERT_NO_FATAL_FAILURE(Choose(6));
  ASSERT_NO_FATAL_FAILURE(Choose(37));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_TRUE(Checked(6));
  EXPECT_TRUE(Checked(37));
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Definitions()[0].PREVIEW, 1);
  EXPECT_EQ(Settings(1)->DUPLEX, 1);
  ASSERT_NO_FATAL_FAILURE(Choose(37));
  ASSERT_NO_FATAL_FAILURE(Choose(107));
  ASSERT_NO_FATAL_FAILURE(Settle());
  EXPECT_EQ(Settings(1)->DUPLEX, 0);
}

// The Duplex box stores only 0 or 1, while the printer dialog can leave 2 or 3. Opening and saving
// without touching the box must keep such a value.
TEST_F(SetupPickersTest, TwoSidedDuplexFromThePrinterSurvivesTheOpening) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable());
  ASSERT_NO_FATAL_FAILURE(Store({1, "Colour Laser", settings / "in", "TXT"}));
  {
    // The test works on the settings file itself here, so it holds the lock; the braces release it
    // before the setup is opened.
    platform::runtime::LockGuard guard;
    ASSERT_EQ(engine::SET.Create(), 0);
    ASSERT_EQ(engine::SET.Open(), 0);
    // Cleared first, so that fields not set below don't carry over what the buffer held before.
    engine::SET.ClearBuffer();
    // Ties this row to definition 1; the setup then finds settings and has no reason to store
    // defaults.
    engine::SET.Record().RECORDIDLINK = 1;
    engine::SET.Record().DUPLEX = 3;  // short edge, as the printer reported it
    engine::SET.Record().COPIES = 1;
    ASSERT_EQ(engine::SET.Add(), 0);
    engine::SET.Close();
  }
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  EXPECT_FALSE(Checked(37)) << "the box shows only the value it stores";
  // An edit to another field gives the Save something to write, and its arrival in the file shows
  // that the Save took place.
  ASSERT_NO_FATAL_FAILURE(Type(11, "200"));
  EXPECT_EQ(SavedSettings().DUPLEX, 3) << "opening the window must not turn a two-sided printer one-sided";
  EXPECT_EQ(Definitions()[0].TIMER, 200);
}

TEST(LocateFile, TheModeChoosesTheDialog) {
  auto dialogs = std::make_shared<win::ScriptedDialogs>();
  // Must come before the first call, as `LocateFile` is given no dialogs and takes the installed
  // service.
  win::SetDialogService(dialogs);
  platform::values::FixedString<255> target("/old");
  dialogs->AnswerFolderDialog("/new/folder");
  setup::LocateFile("DIR  ", target);
  EXPECT_EQ(target.Str(), "/new/folder");
  // No answer is queued for these two modes, so a dialog shown by mistake would be noted as
  // unexpected.
  setup::LocateFile("printer", target);
  setup::LocateFile("folder", target);
  EXPECT_TRUE(dialogs->Unexpected().empty());
  EXPECT_EQ(dialogs->ShownDialogs().size(), 1u) << "other modes show nothing";
  EXPECT_EQ(target.Str(), "/new/folder");

  platform::values::FixedString<10> shortTarget;
  dialogs->AnswerFileDialog("/a/much/longer/path.bmp");
  setup::LocateFile("file", shortTarget);
  EXPECT_EQ(shortTarget.Str(), "/a/much/lo") << "cut to the target's size";
  // Takes this test's script out again for the tests that follow. The checks above are all
  // EXPECTs, so this line is reached even when one fails.
  win::SetDialogService(nullptr);
}

// The two numberings differ at the low end: one-sided is 0 in the selection and 1 in the dialog.
// Selection values 1 and 2 both become 2, so a 1 comes back as 2 after a round trip, while 3 stays
// 3 both ways.
TEST(SelectedPrinterDialog, DuplexNumbering) {
  EXPECT_EQ(setup::DialogDuplexFromSelection(0), 1);
  EXPECT_EQ(setup::DialogDuplexFromSelection(1), 2);
  EXPECT_EQ(setup::DialogDuplexFromSelection(2), 2);
  EXPECT_EQ(setup::DialogDuplexFromSelection(3), 3);
  EXPECT_EQ(setup::SelectionDuplexFromDialog(1), 0);
  EXPECT_EQ(setup::SelectionDuplexFromDialog(2), 2);
  EXPECT_EQ(setup::SelectionDuplexFromDialog(3), 3);
  EXPECT_EQ(setup::SelectionDuplexFromDialog(0), 0);
}

}  // namespace
}  // namespace setup_test
