// The selected printer of the process and its settings: the printer properties PrinterDevice,
// PrinterCopies, PrinterPercent, PrinterDuplex, PrinterResolution, PrinterYResolution,
// PrinterColor, PrinterPaperBin, PrinterFontMode and the read-only PrinterPaper.
//
// One selection for the whole process, guarded by its own mutex: runtime threads and the
// desktop thread may read and write it at any time. Selecting a printer (even the one already
// selected) loads that printer's own defaults into every setting; setting a property changes
// only that value. Until something is selected, the first use selects the default printer.
//
// A name that is not a queue is kept as it was given: reading PrinterDevice gives it back, the
// settings get plain defaults, and printing on it is refused with the printing system's reason.
// Values are kept as they are set, in Windows numbering (duplex as the print settings store
// it, PrinterSettings.h); what CUPS makes of them is CupsOptionsFor's business.
#pragma once

#include <string>
#include <string_view>

#include "platform/printing/PaperSize.h"
#include "platform/printing/PrinterSettings.h"

namespace platform::printing {

struct SelectedPrinter {
  std::string deviceName;  // what PrinterDevice reads
  bool found = false;      // whether the printing system knew the printer when it was selected
  std::string reason;      // why not found
  PrinterSettings settings;
  int paper = 0;  // what PrinterPaper reads
  PaperSize paperSize;  // the paper the printer holds; unknown when the printing system did not say
};

// The device name of the selected printer; for a blank selection the default queue's name
// (blank when there is no default printer).
std::string PrinterDevice();
// Selects a printer by device name, trailing blanks ignored; blank selects the default printer.
void SetPrinterDevice(std::string_view deviceName);

int PrinterCopies();
void SetPrinterCopies(int copies);
int PrinterPercent();
void SetPrinterPercent(int percent);
int PrinterDuplex();
void SetPrinterDuplex(int duplex);
int PrinterResolution();
void SetPrinterResolution(int resolution);
int PrinterYResolution();
void SetPrinterYResolution(int resolution);
int PrinterColor();
void SetPrinterColor(int color);
int PrinterPaperBin();
void SetPrinterPaperBin(int bin);
int PrinterFontMode();
void SetPrinterFontMode(int mode);
// The Windows paper number of the selected printer's default media; 0 when unknown.
int PrinterPaper();

// All of the selection at one moment (a report takes it when it opens).
SelectedPrinter CurrentPrinter();

// Forgets the selection: the next use selects the default printer again. SetBackend calls it.
void ResetPrinterSelection();

}  // namespace platform::printing
