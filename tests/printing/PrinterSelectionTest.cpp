// The process's selected printer and its properties, on a folder printing system.
#include <gtest/gtest.h>

#include <thread>

#include "platform/printing/FolderBackend.h"
#include "platform/printing/PrinterSelection.h"
#include "support/TempFolder.h"

namespace platform::printing {
namespace {

// Only the settings and the paper are given by the caller; whatever else PrinterDefaults holds
// keeps its initial value.
FolderPrinter Printer(std::string name, PrinterSettings settings, int paper) {
  PrinterDefaults defaults;
  defaults.settings = settings;
  defaults.paper = paper;
  return {std::move(name), defaults};
}

// The backend belongs to the whole process, so each test installs a fresh one and takes it out
// again. TearDown runs before the members are destroyed, so the folder still exists when the
// backend is removed.
class PrinterSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override { Install("Colour Laser"); }
  void TearDown() override { SetBackend(nullptr); }

  // A test may call this again to replace the backend from SetUp; an empty name means that no
  // printer is the default.
  void Install(std::string defaultPrinter) {
    // The two printers differ in every value given here, so a property taken from the wrong one
    // shows up in the checks.
    std::vector<FolderPrinter> printers = {
        Printer("Colour Laser", {.duplex = 2, .resolution = 600, .yResolution = 600, .color = 2},
                9),
        Printer("Dot Matrix", {.duplex = 1, .resolution = 240, .yResolution = 144, .color = 1}, 1),
    };
    SetBackend(std::make_unique<FolderBackend>(temp / "out", std::move(printers),
                                               std::move(defaultPrinter)));
  }

  testing_support::TempFolder temp;
};

TEST_F(PrinterSelectionTest, FirstUseSelectsTheDefaultPrinter) {
  // Nothing has been selected in this test, so the getter itself has to bring in the default
  // printer.
  EXPECT_EQ(PrinterDevice(), "Colour Laser");
  EXPECT_EQ(PrinterPaper(), 9);
  EXPECT_EQ(PrinterColor(), 2);
}

TEST_F(PrinterSelectionTest, BlankSelectsTheDefaultAndReadsItsName) {
  // Starting from the printer that is not the default proves that the blank name causes a new
  // selection.
  SetPrinterDevice("Dot Matrix");
  ASSERT_EQ(PrinterDevice(), "Dot Matrix");
  SetPrinterDevice("     ");
  EXPECT_EQ(PrinterDevice(), "Colour Laser");
  EXPECT_TRUE(CurrentPrinter().found);
}

TEST_F(PrinterSelectionTest, SelectingLoadsThePrintersOwnDefaults) {
  SetPrinterDevice("dot matrix   ");  // as a fixed-length field holds it
  // The name matches regardless of case and trailing blanks, and reads back in the backend's own
  // spelling.
  const SelectedPrinter dot = CurrentPrinter();
  EXPECT_EQ(dot.deviceName, "Dot Matrix");
  EXPECT_EQ(dot.settings, (PrinterSettings{.copies = 1,
                                           .percent = 100,
                                           .duplex = 1,
                                           .resolution = 240,
                                           .yResolution = 144,
                                           .color = 1}));
  EXPECT_EQ(dot.paper, 1);

  // Changed settings last until the next selection, even of the same printer.
  SetPrinterCopies(4);
  SetPrinterPercent(75);
  SetPrinterDuplex(1);
  // Negative and zero resolutions are kept as given: -4 and 0 read back unchanged below, neither
  // clamped nor replaced by the printer's 240 and 144.
  SetPrinterResolution(-4);
  SetPrinterYResolution(0);
  SetPrinterColor(2);
  SetPrinterPaperBin(7);
  SetPrinterFontMode(3);
  EXPECT_EQ(CurrentPrinter().settings, (PrinterSettings{.copies = 4,
                                                        .percent = 75,
                                                        .duplex = 1,
                                                        .resolution = -4,
                                                        .yResolution = 0,
                                                        .color = 2,
                                                        .paperBin = 7,
                                                        .fontMode = 3}));
  EXPECT_EQ(PrinterCopies(), 4);
  EXPECT_EQ(PrinterPercent(), 75);
  EXPECT_EQ(PrinterDuplex(), 1);
  EXPECT_EQ(PrinterResolution(), -4);
  EXPECT_EQ(PrinterYResolution(), 0);
  EXPECT_EQ(PrinterColor(), 2);
  EXPECT_EQ(PrinterPaperBin(), 7);
  EXPECT_EQ(PrinterFontMode(), 3);

  // Naming the printer already selected must still reload its defaults: copies go from 4 back to
  // 1, the resolution from -4 to 240 and the bin from 7 to 0.
  SetPrinterDevice("Dot Matrix");
  EXPECT_EQ(PrinterCopies(), 1);
  EXPECT_EQ(PrinterResolution(), 240);
  EXPECT_EQ(PrinterPaperBin(), 0);
}

TEST_F(PrinterSelectionTest, AnUnknownNameIsKeptWithItsReason) {
  SetPrinterDevice("Gone Printer  ");
  const SelectedPrinter gone = CurrentPrinter();
  EXPECT_EQ(gone.deviceName, "Gone Printer");
  EXPECT_FALSE(gone.found);
  EXPECT_EQ(gone.reason, "no printer named Gone Printer");
  // A failed selection carries no values over from the default printer or an earlier selection.
  EXPECT_EQ(gone.settings, PrinterSettings{});
  EXPECT_EQ(gone.paper, 0);
}

TEST_F(PrinterSelectionTest, WithoutADefaultPrinterABlankNameReadsBlank) {
  // Both printers are still installed, so this also shows that neither is picked in place of a
  // missing default.
  Install("");
  SetPrinterDevice("");
  EXPECT_EQ(PrinterDevice(), "");
  EXPECT_EQ(CurrentPrinter().reason, "there is no default printer");
}

TEST_F(PrinterSelectionTest, ReadersOnOtherThreadsSeeWholeSelections) {
  // One thread switches printers while another reads: every snapshot is one printer's.
  std::atomic<bool> stop = false;
  std::thread switcher([&] {
    for (int i = 0; i < 2000; ++i) SetPrinterDevice(i % 2 ? "Dot Matrix" : "Colour Laser");
    stop = true;
  });
  // Mismatches are counted, not asserted in the loop: a fatal assertion would return while the
  // thread is still joinable, and destroying it then ends the process.
  int mixed = 0;
  while (!stop) {
    const SelectedPrinter s = CurrentPrinter();
    // Name, resolution and paper must agree within one copy. "Dot Matrix" with resolution 600, for
    // example, is neither printer and counts as mixed.
    const bool dot = s.deviceName == "Dot Matrix" && s.settings.resolution == 240 && s.paper == 1;
    const bool laser =
        s.deviceName == "Colour Laser" && s.settings.resolution == 600 && s.paper == 9;
    if (!dot && !laser) ++mixed;
  }
  switcher.join();
  EXPECT_EQ(mixed, 0);
}

}  // namespace
}  // namespace platform::printing
