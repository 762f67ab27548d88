// Windows printer settings -> CUPS job options.
#include "platform/printing/CupsOptions.h"

namespace platform::printing {
namespace {

std::string_view SidesFor(int duplex) {
  switch (duplex) {
    case kDuplexTicked:
    case kDuplexVertical: return "two-sided-long-edge";
    case kDuplexHorizontal: return "two-sided-short-edge";
    default: return "one-sided";
  }
}

std::string_view ColorModeFor(int color) {
  switch (color) {
    case kColorMonochrome: return "monochrome";
    case kColorColor: return "color";
    default: return {};
  }
}

// IPP print-quality: 3 draft, 4 normal, 5 high; 0 for a value that is no quality code.
int PrintQualityFor(int resolution) {
  switch (resolution) {
    case kQualityDraft:
    case kQualityLow: return 3;
    case kQualityMedium: return 4;
    case kQualityHigh: return 5;
    default: return 0;
  }
}

std::string ResolutionFor(int x, int y) {
  if (y <= 0 || y == x) return std::to_string(x) + "dpi";
  return std::to_string(x) + "x" + std::to_string(y) + "dpi";
}

std::string_view MediaSourceFor(int bin) {
  switch (bin) {
    case kBinUpper: return "top";
    case kBinLower: return "bottom";
    case kBinMiddle: return "middle";
    case kBinManual:
    case kBinEnvelopeManual: return "manual";
    case kBinEnvelope: return "envelope";
    case kBinAuto:
    case kBinFormSource: return "auto";
    case kBinLargeCapacity: return "large-capacity";
    case kBinCassette: return "main";
    default: return {};  // tractor, small and large format, driver-defined bins
  }
}

}  // namespace

std::vector<CupsOption> CupsOptionsFor(const PrinterSettings& settings) {
  std::vector<CupsOption> options;
  if (settings.copies >= 1) options.push_back({"copies", std::to_string(settings.copies)});
  options.push_back({"sides", std::string(SidesFor(settings.duplex))});
  if (const auto mode = ColorModeFor(settings.color); !mode.empty()) {
    options.push_back({"print-color-mode", std::string(mode)});
  }
  if (const int quality = PrintQualityFor(settings.resolution); quality != 0) {
    options.push_back({"print-quality", std::to_string(quality)});
  } else if (settings.resolution > 0) {
    // cupsd hands printer-resolution to the filters as "<x>x<y>dpi", which matches no PPD
    // choice when x and y are equal ("600dpi"); the PPD option itself goes through as written.
    const std::string resolution = ResolutionFor(settings.resolution, settings.yResolution);
    options.push_back({"printer-resolution", resolution});
    options.push_back({"Resolution", resolution});
  }
  if (const auto source = MediaSourceFor(settings.paperBin); !source.empty()) {
    options.push_back({"media-source", std::string(source)});
  }
  return options;
}

int DuplexFromSides(std::string_view sides) {
  if (sides == "two-sided-long-edge") return kDuplexVertical;
  if (sides == "two-sided-short-edge") return kDuplexHorizontal;
  return kDuplexOneSided;
}

}  // namespace platform::printing
