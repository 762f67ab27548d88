// The settings a printer job is printed with, as plain values in Windows numbering (duplex as
// the print settings store it): what the program reads and writes through the printer
// properties, and what goes with each document.
#pragma once

namespace platform::printing {

// Duplex as the print settings store it: 0 one-sided; 1, the setup's ticked Duplex box, is
// two-sided on the long edge like 2; 3 two-sided on the short edge (2 and 3 are the Windows
// DMDUP_* numbers). Any other value prints one-sided.
inline constexpr int kDuplexOneSided = 0;
inline constexpr int kDuplexTicked = 1;
inline constexpr int kDuplexVertical = 2;    // two-sided, turned on the long edge
inline constexpr int kDuplexHorizontal = 3;  // two-sided, turned on the short edge

// Colour (Windows DMCOLOR_*).
inline constexpr int kColorMonochrome = 1;
inline constexpr int kColorColor = 2;

// Print quality codes (Windows DMRES_*): negative values of the resolution field. A positive
// value is a resolution in dots per inch.
inline constexpr int kQualityDraft = -1;
inline constexpr int kQualityLow = -2;
inline constexpr int kQualityMedium = -3;
inline constexpr int kQualityHigh = -4;

// Paper bins (Windows DMBIN_*).
inline constexpr int kBinUpper = 1;
inline constexpr int kBinLower = 2;
inline constexpr int kBinMiddle = 3;
inline constexpr int kBinManual = 4;
inline constexpr int kBinEnvelope = 5;
inline constexpr int kBinEnvelopeManual = 6;
inline constexpr int kBinAuto = 7;
inline constexpr int kBinTractor = 8;
inline constexpr int kBinSmallFormat = 9;
inline constexpr int kBinLargeFormat = 10;
inline constexpr int kBinLargeCapacity = 11;
inline constexpr int kBinCassette = 14;
inline constexpr int kBinFormSource = 15;

struct PrinterSettings {
  int copies = 1;
  int percent = 100;  // scale; applied when the pages are drawn, never sent
  int duplex = kDuplexOneSided;
  int resolution = 0;   // dpi, a negative quality code, or 0 for the printer's own
  int yResolution = 0;  // dpi; 0 means the same as resolution
  int color = kColorMonochrome;
  int paperBin = 0;  // 0 for the printer's own
  int fontMode = 0;  // the TrueType option: kept, without meaning here

  friend bool operator==(const PrinterSettings&, const PrinterSettings&) = default;
};

}  // namespace platform::printing
