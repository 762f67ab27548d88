/*
 * Carries the selected printer's state into the print dialog and the user's choice back out. The
 * request is filled from the current selection, with the caller's paper taking precedence over the
 * printer's. After a confirmation the values go into the selection one by one, while the paper is
 * only returned, leaving the caller to store it. The two duplex functions translate between the
 * numberings on the way in and out.
 */
#include "setup/SelectedPrinterDialog.h"

#include <string>

#include "platform/printing/PrinterSelection.h"
#include "platform/values/FixedString.h"
#include "platform/windows/Dialogs.h"

namespace setup {

namespace printing = platform::printing;
namespace windows = platform::windows;

// Both long-edge values become 2, and an unknown value counts as one-sided.
int DialogDuplexFromSelection(int duplex) {
  switch (duplex) {
    case printing::kDuplexTicked:
    case printing::kDuplexVertical:
      return 2;
    case printing::kDuplexHorizontal:
      return 3;
    default:
      return 1;
  }
}

// Not an exact inverse: kDuplexTicked goes out as 2 and comes back as kDuplexVertical.
int SelectionDuplexFromDialog(int duplex) {
  switch (duplex) {
    case 2:
      return printing::kDuplexVertical;
    case 3:
      return printing::kDuplexHorizontal;
    default:
      return printing::kDuplexOneSided;
  }
}

std::optional<PaperChoice> ShowPrintDialogOnSelection(std::string_view caption, PaperChoice shownPaper) {
  const printing::SelectedPrinter selected = printing::CurrentPrinter();
  windows::PrintDialogRequest request;
  request.caption = std::string(caption);
  request.selectionOption = false;
  windows::PrinterSettings& shown = request.settings;
  shown.device = selected.deviceName;
  // A caller's paper brings its size along, which a custom paper needs; the printer's own is
  // passed by number alone.
  if (shownPaper.number != 0) {
    shown.paper = shownPaper.number;
    shown.paperWidth = shownPaper.width;
    shown.paperHeight = shownPaper.height;
  } else {
    shown.paper = selected.paper;
  }
  shown.percent = selected.settings.percent;
  shown.copies = selected.settings.copies;
  shown.duplex = DialogDuplexFromSelection(selected.settings.duplex);
  shown.resolution = selected.settings.resolution;
  shown.yResolution = selected.settings.yResolution;
  shown.paperBin = selected.settings.paperBin;
  shown.color = selected.settings.color;
  shown.fontMode = selected.settings.fontMode;

  const windows::PrintDialogAnswer answer = windows::ShowPrintDialog(request);
  // No setter has run yet, so a cancelled dialog leaves the selection as it was.
  if (!answer.confirmed) return std::nullopt;

  // Selecting the chosen printer loads its own settings; then the dialog's values go over them.
  const windows::PrinterSettings& chosen = answer.settings;
  printing::SetPrinterDevice(chosen.device);
  printing::SetPrinterPercent(chosen.percent);
  printing::SetPrinterCopies(chosen.copies);
  printing::SetPrinterDuplex(SelectionDuplexFromDialog(chosen.duplex));
  printing::SetPrinterResolution(chosen.resolution);
  printing::SetPrinterYResolution(chosen.yResolution);
  printing::SetPrinterPaperBin(chosen.paperBin);
  printing::SetPrinterColor(chosen.color);
  printing::SetPrinterFontMode(chosen.fontMode);
  if (chosen.paper != 0) return PaperChoice{chosen.paper, chosen.paperWidth, chosen.paperHeight};
  // Read after SetPrinterDevice, so this is the newly chosen printer's paper. The 0 by 0 size
  // tells the caller that none was given; PickDefinitionPrinter then takes the size from the paper
  // table, or A4 for the custom paper.
  return PaperChoice{printing::PrinterPaper(), 0, 0};
}

}  // namespace setup
