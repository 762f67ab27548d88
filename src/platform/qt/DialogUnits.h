// Dialog units, as Windows defines them: a horizontal unit is a quarter of the font's average
// character width, a vertical unit an eighth of its character height. Window definitions place
// everything in these units of the window's font; the view converts them to pixels here.
//
// Faces that are not installed (the Windows "MS Sans Serif") are left to fontconfig, which
// offers its substitute, a sans-serif face, in the requested size.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <optional>

#include "platform/windows/Definition.h"

namespace platform::qt {

// The font of a FontSpec; an empty face or a size of 0 takes that part from `base`.
QFont FontFor(const windows::FontSpec& spec, const QFont& base);
// The font of a window: its FontSpec over the application's default font.
QFont WindowFont(const windows::FontSpec& spec);

// The pixels of 4 horizontal and 8 vertical dialog units of a font: the average width of the
// 52 letters A-Z a-z, rounded, and the character height. Safe on any thread.
struct DialogBase {
  int x = 1;
  int y = 1;
  friend bool operator==(const DialogBase&, const DialogBase&) = default;
};
DialogBase BaseOf(const QFont& font);

int ToPixelsX(int units, DialogBase base);
int ToPixelsY(int units, DialogBase base);
int ToUnitsX(int pixels, DialogBase base);
int ToUnitsY(int pixels, DialogBase base);
QSize ToPixels(QSize units, DialogBase base);

// A placement in pixels; parts left to the engine ("default") take `fallback`'s.
QRect ToPixels(const windows::Placement& at, DialogBase base, const QRect& fallback);

}  // namespace platform::qt
