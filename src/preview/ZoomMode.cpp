/*
 * Answers questions about the zoom modes from one table with a row per mode. A lookup by mode
 * indexes it with the enum's value, and a lookup by number with the number minus one. The flag
 * searches walk it from the top, so row order also decides which flag wins when several are set.
 */
#include "preview/ZoomMode.h"

namespace preview {

namespace {

struct ModeFacts {
  ZoomMode mode;
  std::optional<double> factor;
  const char* status;
  const char* popupItem;
};

// Rows must stand in enum order, as Facts indexes them without comparing the row's mode.
constexpr ModeFacts kModes[kZoomModeCount] = {
    {ZoomMode::NoZoom, std::nullopt, "No Zoom", "No Zoom"},
    {ZoomMode::PageWidth, std::nullopt, "Zoom (Page Width)", "Page Width"},
    {ZoomMode::Percent50, 0.5, "Zoom (50%)", "50%"},
    {ZoomMode::Percent75, 0.75, "Zoom (75%)", "75%"},
    {ZoomMode::Percent100, 1.0, "Zoom (100%)", "100%"},
    {ZoomMode::Percent200, 2.0, "Zoom (200%)", "200%"},
    {ZoomMode::Percent300, 3.0, "Zoom (300%)", "300%"},
};

const ModeFacts& Facts(ZoomMode mode) { return kModes[static_cast<std::size_t>(mode)]; }

}  // namespace

std::optional<ZoomMode> ZoomFlags::First() const {
  for (const ModeFacts& facts : kModes) {
    if (Is(facts.mode)) return facts.mode;
  }
  return std::nullopt;
}

std::optional<ZoomMode> ZoomFlags::FirstZoomed() const {
  for (const ModeFacts& facts : kModes) {
    // With No Zoom and Percent75 both set, First gives No Zoom while this gives Percent75.
    if (facts.mode != ZoomMode::NoZoom && Is(facts.mode)) return facts.mode;
  }
  return std::nullopt;
}

std::optional<ZoomMode> ModeNumbered(int number) {
  if (number < 1 || number > kZoomModeCount) return std::nullopt;
  // Number 3 reads row 2, Percent50.
  return kModes[number - 1].mode;
}

std::optional<double> FixedZoomFactor(ZoomMode mode) { return Facts(mode).factor; }

std::string ZoomStatusText(ZoomMode mode) { return Facts(mode).status; }

std::string ZoomPopupItems(const ZoomFlags& flags) {
  const std::optional<ZoomMode> marked = flags.First();
  std::string items;
  for (const ModeFacts& facts : kModes) {
    if (!items.empty()) items += '|';
    // An empty optional equals no mode, so with all flags at 0 each item gets '-'.
    items += marked == facts.mode ? '+' : '-';
    items += facts.popupItem;
    if (facts.mode == ZoomMode::NoZoom) items += "|-";  // the separator after No Zoom
  }
  return items;
}

}  // namespace preview
