/*
 * Turns font specs into QFonts and converts between dialog units and pixels. BaseOf measures a
 * font once, and the conversions then scale by that base with whole numbers, so both directions
 * round alike.
 */
#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>

#include "platform/qt/ProgramText.h"

namespace platform::qt {

namespace {

// MulDiv's rounding: to the nearest, halves away from zero.
int Scale(int value, int multiplier, int divisor) {
  // The product is widened first so that it cannot overflow an int. 5 * 6 / 4 is 7.5 and gives (30
  // + 2) / 4 = 8; -5 gives -8, as the sign is taken off before the division.
  const long long product = static_cast<long long>(value) * multiplier;
  const long long half = divisor / 2;
  return static_cast<int>(product >= 0 ? (product + half) / divisor : -((-product + half) / divisor));
}

}  // namespace

QFont FontFor(const windows::FontSpec& spec, const QFont& base) {
  QFont font = base;
  if (!spec.face.empty()) {
    font.setFamilies({FromProgram(spec.face)});
    font.setStyleHint(QFont::SansSerif);
  }
  if (spec.size > 0) font.setPointSize(spec.size);
  if (spec.style != 0) {
    // The low 12 bits are the weight and the bits above are flags: 0x12BC is weight 700 (0x2BC)
    // with italic. Weight 0 keeps the base font's weight, and the clamp is to the range QFont
    // accepts.
    const int weight = spec.style & 0xFFF;
    if (weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 1, 1000)));
    font.setItalic((spec.style & 0x1000) != 0);
    font.setUnderline((spec.style & 0x2000) != 0);
    font.setStrikeOut((spec.style & 0x4000) != 0);
  }
  return font;
}

QFont WindowFont(const windows::FontSpec& spec) { return FontFor(spec, QGuiApplication::font()); }

DialogBase BaseOf(const QFont& font) {
  const QFontMetricsF metrics(font);
  const double letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  DialogBase base;
  // At least 1, because ToUnitsX and ToUnitsY divide by the base.
  base.x = std::max(1, static_cast<int>(std::lround(letters / 52.0)));
  base.y = std::max(1, static_cast<int>(std::lround(metrics.height())));
  return base;
}

int ToPixelsX(int units, DialogBase base) { return Scale(units, base.x, 4); }
int ToPixelsY(int units, DialogBase base) { return Scale(units, base.y, 8); }
// A round trip may shift a pixel: with base.x 6, 7 pixels become 5 units, and 5 units become 8
// pixels.
int ToUnitsX(int pixels, DialogBase base) { return Scale(pixels, 4, base.x); }
int ToUnitsY(int pixels, DialogBase base) { return Scale(pixels, 8, base.y); }

QSize ToPixels(QSize units, DialogBase base) {
  return QSize(ToPixelsX(units.width(), base), ToPixelsY(units.height(), base));
}

// Each part falls back on its own, so a placement may fix the position and leave the size to
// `fallback`.
QRect ToPixels(const windows::Placement& at, DialogBase base, const QRect& fallback) {
  return QRect(at.x ? ToPixelsX(*at.x, base) : fallback.x(), at.y ? ToPixelsY(*at.y, base) : fallback.y(),
               at.width ? ToPixelsX(*at.width, base) : fallback.width(),
               at.height ? ToPixelsY(*at.height, base) : fallback.height());
}

}  // namespace platform::qt
