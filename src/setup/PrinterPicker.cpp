#include "setup/PrinterPicker.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/Records.h"
#include "platform/printing/PrinterSelection.h"
#include "platform/values/FixedString.h"
#include "setup/LoadPaper.h"
#include "setup/SelectedPrinterDialog.h"

namespace setup {

namespace {

namespace printing = platform::printing;
using engine::DEF;
using engine::PAP;
using engine::SET;
using platform::values::Clip;

bool SameName(std::string_view a, std::string_view b) { return Clip(a) == Clip(b); }

// A BYTE field takes what fits; a copy count above 255 is kept at 255 rather than wrapped.
std::uint8_t ToByte(int value) { return static_cast<std::uint8_t>(std::clamp(value, 0, 255)); }

// Sends the settings to the printer that the dialog will show. Until a printer's settings have
// been copied once (colour mode still 0), the dialog shows the printer's own for the rest.
void PushSettings(const engine::SetRecord& settings) {
  printing::SetPrinterPercent(settings.PERCENT);
  printing::SetPrinterCopies(settings.COPIES);
  if (settings.COLOR == 0) return;
  printing::SetPrinterDuplex(settings.DUPLEX);
  printing::SetPrinterResolution(settings.RESOLUTION);
  printing::SetPrinterYResolution(settings.RESOLUTIONY);
  printing::SetPrinterPaperBin(settings.PAPERBIN);
  printing::SetPrinterColor(settings.COLOR);
  printing::SetPrinterFontMode(settings.FONTMODE);
}

// The paper chosen in the dialog, by its row of the paper table. A custom paper keeps the size
// the dialog gives it (A4 when it gives none); a paper the table lacks is stored as the custom
// paper with its size when the dialog gives one. Otherwise the paper fields stay.
void CopyPaper(const PaperChoice& chosen, engine::SetRecord& settings) {
  const bool sized = chosen.width > 0 && chosen.height > 0;
  int width = chosen.width;
  int height = chosen.height;
  if (!ReadPaperRow(chosen.number)) {
    if (!sized || !ReadPaperRow(kCustomPaper)) return;
  } else if (PAP.Record().PAPERTYPE != kCustomPaper) {
    width = PAP.Record().WIDTH;
    height = PAP.Record().HEIGHT;
  } else if (!sized) {
    width = 2100;  // A4 in tenths of a millimetre
    height = 2970;
  }
  const engine::PapRecord& paper = PAP.Record();
  settings.PAPERTYPE = paper.PAPERTYPE;
  settings.PAPERNAME = paper.PAPERNAME.View();
  settings.PAPERWIDTH = width;
  settings.PAPERHEIGHT = height;
}

// The definition's paper as the dialog should open at it; none while the settings name no
// paper (type 0, which is also what the paper lookup leaves of a type the table lacks).
PaperChoice ShownPaper(const engine::SetRecord& settings) {
  if (settings.PAPERTYPE == 0) return {};
  return {settings.PAPERTYPE, settings.PAPERWIDTH, settings.PAPERHEIGHT};
}

void CopyPrinterSettings(engine::SetRecord& settings) {
  settings.DUPLEX = ToByte(printing::PrinterDuplex());
  settings.PERCENT = printing::PrinterPercent();
  settings.COPIES = ToByte(printing::PrinterCopies());
  settings.RESOLUTION = printing::PrinterResolution();
  settings.RESOLUTIONY = printing::PrinterYResolution();
  settings.PAPERBIN = printing::PrinterPaperBin();
  settings.COLOR = printing::PrinterColor();
  settings.FONTMODE = printing::PrinterFontMode();
}

}  // namespace

void PickDefinitionPrinter() {
  engine::DefRecord& definition = DEF.Record();
  engine::SetRecord& settings = SET.Record();
  // The whole name is kept, so that a long device name is selected again as it was.
  const std::string previous = printing::PrinterDevice();
  if (!SameName(definition.PRINTERNAME.View(), previous)) {
    printing::SetPrinterDevice(definition.PRINTERNAME.View());
  }
  if (settings.PERCENT == 0) settings.PERCENT = 100;
  if (settings.COPIES == 0) settings.COPIES = 1;
  PushSettings(settings);

  if (const std::optional<PaperChoice> paper = ShowPrintDialogOnSelection("Spooler Printer", ShownPaper(settings))) {
    definition.PRINTERNAME = printing::PrinterDevice();
    CopyPaper(*paper, settings);
    CopyPrinterSettings(settings);
  }
  if (!SameName(definition.PRINTERNAME.View(), previous)) printing::SetPrinterDevice(previous);
}

}  // namespace setup
