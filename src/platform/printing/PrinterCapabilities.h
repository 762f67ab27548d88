// What a queue offers for a job, as the printing system reports it: its media, sides, colour
// modes, resolutions and paper sources with their defaults, and the copies it takes. Plain
// keywords and numbers; what the program makes of them is PrintDialogChoices' business.
#pragma once

#include <string>
#include <vector>

namespace platform::printing {

struct MediaSize {
  std::string keyword;  // "iso_a4_210x297mm", "na_letter_8.5x11in", "custom_16x20in_16x20in"
  int width = 0;        // portrait, hundredths of a millimetre; 0 when the size is unknown
  int length = 0;
};

struct DotsPerInch {
  int x = 0;
  int y = 0;

  friend bool operator==(const DotsPerInch&, const DotsPerInch&) = default;
};

struct PrinterCapabilities {
  bool found = false;       // false: the queue could not be asked; the lists are empty
  std::string deviceName;   // the queue's own name (the default printer's for a blank one)
  std::string reason;       // why not found

  std::vector<MediaSize> media;  // media-supported, without the custom size ranges
  std::string defaultMedia;
  std::vector<std::string> sides;  // sides-supported
  std::string defaultSides;
  std::vector<std::string> colorModes;  // print-color-mode-supported
  std::string defaultColorMode;
  std::vector<DotsPerInch> resolutions;  // printer-resolution-supported
  DotsPerInch defaultResolution;
  std::vector<std::string> sources;  // media-source-supported
  std::string defaultSource;
  int maxCopies = 0;  // the top of copies-supported; 0 when not reported
};

}  // namespace platform::printing
