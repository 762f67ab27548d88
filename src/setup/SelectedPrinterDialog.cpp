#include "setup/SelectedPrinterDialog.h"

#include <string>

#include "platform/printing/PrinterSelection.h"
#include "platform/values/FixedString.h"
#include "platform/windows/Dialogs.h"

namespace setup {

namespace printing = platform::printing;
namespace windows = platform::windows;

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

std::optional<int> ShowPrintDialogOnSelection(std::string_view caption) {
  const printing::SelectedPrinter selected = printing::CurrentPrinter();
  windows::PrintDialogRequest request;
  request.caption = std::string(caption);
  request.selectionOption = false;
  windows::PrinterSettings& shown = request.settings;
  shown.device = selected.deviceName;
  shown.paper = selected.paper;
  shown.percent = selected.settings.percent;
  shown.copies = selected.settings.copies;
  shown.duplex = DialogDuplexFromSelection(selected.settings.duplex);
  shown.resolution = selected.settings.resolution;
  shown.yResolution = selected.settings.yResolution;
  shown.paperBin = selected.settings.paperBin;
  shown.color = selected.settings.color;
  shown.fontMode = selected.settings.fontMode;

  const windows::PrintDialogAnswer answer = windows::ShowPrintDialog(request);
  if (!answer.confirmed) return std::nullopt;

  // Selecting the chosen printer loads its own settings. Copies and scale are the job's and are
  // always taken. When the user switched printers, a printer value the dialog hands back as it
  // was shown belongs to the printer shown first, so only the ones the user changed are taken
  // over; on the same printer every value is taken.
  const windows::PrinterSettings& chosen = answer.settings;
  printing::SetPrinterDevice(chosen.device);
  const bool otherPrinter = platform::values::Clip(printing::PrinterDevice()) != platform::values::Clip(shown.device);
  const auto changed = [otherPrinter](int chosenValue, int shownValue) {
    return !otherPrinter || chosenValue != shownValue;
  };
  printing::SetPrinterPercent(chosen.percent);
  printing::SetPrinterCopies(chosen.copies);
  if (changed(chosen.duplex, shown.duplex)) printing::SetPrinterDuplex(SelectionDuplexFromDialog(chosen.duplex));
  if (changed(chosen.resolution, shown.resolution)) printing::SetPrinterResolution(chosen.resolution);
  if (changed(chosen.yResolution, shown.yResolution)) printing::SetPrinterYResolution(chosen.yResolution);
  if (changed(chosen.paperBin, shown.paperBin)) printing::SetPrinterPaperBin(chosen.paperBin);
  if (changed(chosen.color, shown.color)) printing::SetPrinterColor(chosen.color);
  if (changed(chosen.fontMode, shown.fontMode)) printing::SetPrinterFontMode(chosen.fontMode);
  if (chosen.paper != 0 && changed(chosen.paper, shown.paper)) return chosen.paper;
  return printing::PrinterPaper();
}

}  // namespace setup
