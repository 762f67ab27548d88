// The choices of the print dialog for one queue: what the queue offers (PrinterCapabilities)
// turned into lists of labelled values in the numbering the program stores (Windows paper
// numbers, duplex, resolution, colour and paper bin), each list starting at the value shown
// when the queue offers it and at the queue's default otherwise. Pure, so that it can be
// checked without a print server or a desktop.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/printing/PrinterCapabilities.h"

namespace platform::printing {

// The custom paper size's number: its size is carried with it.
inline constexpr int kCustomPaperNumber = 256;

struct DialogChoice {
  std::string label;
  int value = 0;   // paper number, duplex, horizontal resolution, colour or bin
  int width = 0;   // paper: portrait size in tenths of a millimetre; resolution: unused
  int height = 0;  // paper: as width; resolution: the vertical resolution
};

struct ChoiceList {
  std::vector<DialogChoice> items;  // empty: the queue offers nothing to choose
  int current = -1;                 // index into items; -1 only when items is empty

  const DialogChoice* Current() const;
};

// The values the dialog opens with, in the dialog's numbering: duplex 1 one-sided, 2 long
// edge, 3 short edge (Windows DMDUP_*); paper size in tenths of a millimetre, used to find a
// custom size again.
struct ShownValues {
  int paper = 0;
  int paperWidth = 0;
  int paperHeight = 0;
  int duplex = 1;
  int resolution = 0;
  int yResolution = 0;
  int color = 0;
  int paperBin = 0;
};

struct PrintDialogChoices {
  ChoiceList paper;
  ChoiceList sides;
  ChoiceList resolution;
  ChoiceList color;
  ChoiceList source;
  int maxCopies = 0;  // 0: not reported
};

// Media go by their names, each with the paper number PaperNumberFromMedia gives it, or the
// custom number with its size when it has none. Sides map to 1, 2 and 3; colour modes
// "monochrome" and "color" to 1 and 2; resolutions to their dots per inch; paper sources to
// the Windows bins CupsOptionsFor sends back as the same keyword. Keywords that the program
// could not store are left out.
PrintDialogChoices ChoicesFor(const PrinterCapabilities& offered, const ShownValues& shown);

// "A4 (210 x 297 mm)", "Letter (8.5 x 11 in)", "Custom (16 x 20 in)": a media keyword as the
// dialog shows it; a name that is not a PWG self-describing one is shown as it is.
std::string MediaLabel(const std::string& keyword);

}  // namespace platform::printing
