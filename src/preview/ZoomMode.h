// The preview's zoom modes: thumbnails (No Zoom) or one page at the page width or at a fixed
// percentage, kept as seven flags bound to the Zoom menu's check items.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace preview {

enum class ZoomMode { NoZoom, PageWidth, Percent50, Percent75, Percent100, Percent200, Percent300 };
inline constexpr int kZoomModeCount = 7;

// One BYTE flag per mode, in mode order; after every handled event exactly one is 1.
struct ZoomFlags {
  std::array<std::uint8_t, kZoomModeCount> flags{};

  std::uint8_t& Flag(ZoomMode mode) { return flags[static_cast<std::size_t>(mode)]; }
  bool Is(ZoomMode mode) const { return flags[static_cast<std::size_t>(mode)] != 0; }
  // All seven to 0.
  void Clear() { flags.fill(0); }
  // All seven to 0, then the mode's to 1.
  void SetMode(ZoomMode mode) {
    Clear();
    Flag(mode) = 1;
  }
  // The first mode whose flag is set, in mode order; none when all are 0.
  std::optional<ZoomMode> First() const;
  // The first set among the zoomed modes (Page Width to 300 %).
  std::optional<ZoomMode> FirstZoomed() const;
};

// The mode counted from 1 (No Zoom) to 7 (300 %), as the Zoom items (number - 9) and the zoom
// popup's answers count them; none outside 1..7.
std::optional<ZoomMode> ModeNumbered(int number);

// The scale of a percent mode; none for No Zoom and Page Width.
std::optional<double> FixedZoomFactor(ZoomMode mode);

// The text of status zone 3: "No Zoom", "Zoom (Page Width)", "Zoom (50%)", ...
std::string ZoomStatusText(ZoomMode mode);

// The zoom popup's items, the first set mode marked with a check.
std::string ZoomPopupItems(const ZoomFlags& flags);

}  // namespace preview
