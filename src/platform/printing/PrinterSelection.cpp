// The process-wide printer selection.
#include "platform/printing/PrinterSelection.h"

#include <mutex>
#include <optional>

#include "platform/printing/PrintBackend.h"

namespace platform::printing {
namespace {

// Keeps one optional SelectedPrinter for the process and serves the printer properties from it.
// Getters and setters pass a small function to WithSelection, which runs it under selectionMutex
// and loads the default printer first when nothing is selected. SetPrinterDevice replaces the
// whole selection with what Load got from the backend; ResetPrinterSelection empties it, so the
// next use loads again.
std::mutex selectionMutex;
std::optional<SelectedPrinter> selection;  // empty until the first selection

// A name made up of blanks alone becomes empty, which asks the backend for the default printer.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Asks the printing system; runs without the mutex, as it may wait for the server.
SelectedPrinter Load(std::string_view deviceName) {
  const std::string name(WithoutTrailingBlanks(deviceName));
  PrinterDefaults defaults = Backend().QueryPrinter(name);
  SelectedPrinter printer;
  printer.found = defaults.found;
  if (defaults.found) {
    printer.deviceName = defaults.deviceName;
    printer.settings = defaults.settings;
    printer.paper = defaults.paper;
    printer.paperSize = defaults.paperSize;
  } else {
    // The settings, paper number and paper size keep their struct defaults here.
    printer.deviceName = name;
    printer.reason = defaults.reason;
  }
  // Each selection starts a fresh printer setup: one copy, full size.
  printer.settings.copies = 1;
  printer.settings.percent = 100;
  return printer;
}

// Runs `use` on the selection under the mutex, selecting the default printer first if nothing
// is selected yet.
template <typename Use>
auto WithSelection(Use use) {
  {
    std::lock_guard lock(selectionMutex);
    if (selection) return use(*selection);
  }
  // The mutex is free during this query, so another thread may select a printer meanwhile. The
  // second check keeps that selection and discards `loaded`.
  SelectedPrinter loaded = Load("");
  std::lock_guard lock(selectionMutex);
  if (!selection) selection = std::move(loaded);
  // The `auto` return type drops references, so callers get a copy made while the mutex is still
  // held.
  return use(*selection);
}

int Get(int PrinterSettings::*field) {
  return WithSelection([field](SelectedPrinter& s) { return s.settings.*field; });
}

// The pointer to member picks the field, so one function serves each int setting. The value is
// stored unchecked.
void Set(int PrinterSettings::*field, int value) {
  WithSelection([field, value](SelectedPrinter& s) { s.settings.*field = value; });
}

}  // namespace

std::string PrinterDevice() {
  return WithSelection([](SelectedPrinter& s) { return s.deviceName; });
}

void SetPrinterDevice(std::string_view deviceName) {
  // Loading comes before the lock, so other threads can go on using the old selection while the
  // printing system answers. Of two simultaneous calls, the one that takes the mutex last wins.
  SelectedPrinter loaded = Load(deviceName);
  std::lock_guard lock(selectionMutex);
  selection = std::move(loaded);
}

int PrinterCopies() { return Get(&PrinterSettings::copies); }
void SetPrinterCopies(int copies) { Set(&PrinterSettings::copies, copies); }
int PrinterPercent() { return Get(&PrinterSettings::percent); }
void SetPrinterPercent(int percent) { Set(&PrinterSettings::percent, percent); }
int PrinterDuplex() { return Get(&PrinterSettings::duplex); }
void SetPrinterDuplex(int duplex) { Set(&PrinterSettings::duplex, duplex); }
int PrinterResolution() { return Get(&PrinterSettings::resolution); }
void SetPrinterResolution(int resolution) { Set(&PrinterSettings::resolution, resolution); }
int PrinterYResolution() { return Get(&PrinterSettings::yResolution); }
void SetPrinterYResolution(int resolution) { Set(&PrinterSettings::yResolution, resolution); }
int PrinterColor() { return Get(&PrinterSettings::color); }
void SetPrinterColor(int color) { Set(&PrinterSettings::color, color); }
int PrinterPaperBin() { return Get(&PrinterSettings::paperBin); }
void SetPrinterPaperBin(int bin) { Set(&PrinterSettings::paperBin, bin); }
int PrinterFontMode() { return Get(&PrinterSettings::fontMode); }
void SetPrinterFontMode(int mode) { Set(&PrinterSettings::fontMode, mode); }

int PrinterPaper() {
  return WithSelection([](SelectedPrinter& s) { return s.paper; });
}

// Copies everything under one lock, so the name, settings and paper belong together; separate
// getter calls could straddle a change of printer.
SelectedPrinter CurrentPrinter() {
  return WithSelection([](SelectedPrinter& s) { return s; });
}

void ResetPrinterSelection() {
  std::lock_guard lock(selectionMutex);
  selection.reset();
}

}  // namespace platform::printing
