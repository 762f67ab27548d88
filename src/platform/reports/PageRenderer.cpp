/*
 * Draws a composed page's items in order onto a canvas. Render passes pictures straight to the
 * canvas; for a text it fetches the Qt font from a cache filled on demand, decodes the bytes into
 * a shared buffer, and asks Stretch how far to widen or condense the line. Font and pen are set on
 * the painter only when they change or when a picture may have replaced the painter's state.
 */
#include "platform/reports/PageRenderer.h"

#include <algorithm>
#include <cmath>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include "platform/reports/DrawingUnits.h"
#include "platform/reports/FontFallback.h"
#include "platform/reports/Windows1252Text.h"

namespace platform::reports {

namespace {

constexpr int kWeightMask = 0x0FFF;
constexpr int kItalic = 0x1000;
constexpr int kUnderline = 0x2000;
constexpr int kStrikeOut = 0x4000;
constexpr int kHeaviestWeight = 1000;
// Qt's font engines take pixel sizes up to this.
constexpr int kLargestPixelSize = 0xFFFF;

// The lowest byte is red, then green, then blue: 0x000000FF gives pure red.
QColor ColourOf(std::uint32_t colorRef) {
  return QColor(static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
                static_cast<int>((colorRef >> 16) & 0xFF));
}

}  // namespace

QFont MakeQtFont(const ResolvedFont& font) {
  const FontFamily family = FamilyForFace(font.face);
  QFont qt(family.family);
  if (family.monospaceFallback) {
    qt.setStyleHint(QFont::Monospace);
    qt.setFixedPitch(true);
  }
  const double pixels = std::round(font.size * kUnitsPerPoint);
  // Qt does not accept a pixel size of 0, so tiny fonts are raised to 1.
  qt.setPixelSize(static_cast<int>(std::clamp(pixels, 1.0, static_cast<double>(kLargestPixelSize))));
  // The low twelve bits hold the weight and the bits above them are flags: 0x12BC is weight 700 in
  // italic. A weight of 0 means normal.
  int weight = font.style & kWeightMask;
  if (weight == 0) weight = QFont::Normal;
  qt.setWeight(static_cast<QFont::Weight>(std::min(weight, kHeaviestWeight)));
  qt.setItalic((font.style & kItalic) != 0);
  qt.setUnderline((font.style & kUnderline) != 0);
  qt.setStrikeOut((font.style & kStrikeOut) != 0);
  qt.setKerning(false);
  qt.setStyleStrategy(QFont::PreferNoShaping);
  qt.setHintingPreference(QFont::PreferNoHinting);
  return qt;
}

PageRenderer::PageRenderer(const FontTable& fonts, ImageCache& images) : fonts_(fonts), images_(images) {}

const PageRenderer::QtFont& PageRenderer::FontAt(std::uint32_t index) {
  // Fills the cache for every index up to the one asked for, so that positions match the
  // FontTable. The returned reference lasts only until a later call makes the vector grow.
  while (qtFonts_.size() <= index) {
    const ResolvedFont& font = fonts_.At(static_cast<std::uint32_t>(qtFonts_.size()));
    QtFont made;
    made.font = MakeQtFont(font);
    made.color = ColourOf(font.color);
    const QFontMetricsF metrics(made.font);
    made.ascent = metrics.ascent();
    made.lineHeight = metrics.ascent() + metrics.descent();
    made.standIn = FamilyForFace(font.face).monospaceFallback;
    made.metrics = metrics;
    // A fixed-pitch stand-in advances the same for every character: measured once.
    if (made.standIn && QFontInfo(made.font).fixedPitch()) {
      made.advance = metrics.horizontalAdvance(QLatin1Char('0'));
    }
    qtFonts_.push_back(std::move(made));
  }
  return qtFonts_[index];
}

void PageRenderer::Render(const Page& page, PageCanvas& canvas) {
  const std::int64_t pageWidth = page.Width();
  const std::int64_t pageHeight = page.Height();
  // Wider than a font index, so that -1 can stand for no font set without matching a real one.
  std::int64_t currentFont = -1;
  QRgb currentColour = 0;
  bool penSet = false;
  for (const PageItem& item : page.Items()) {
    const std::string_view bytes = page.BytesOf(item);
    if (item.kind == PageItem::Kind::kPicture) {
      const QRectF target(item.x * kUnitsPerThousandth, item.y * kUnitsPerThousandth,
                          item.width * kUnitsPerThousandth, item.height * kUnitsPerThousandth);
      canvas.DrawPicture(bytes, target);
      // After a picture the canvas's painter may be a fresh one.
      currentFont = -1;
      penSet = false;
      continue;
    }
    const std::int64_t top = item.y;
    // 64-bit sums keep a large position plus height from overflowing, and a negative height counts
    // as none.
    const std::int64_t bottom = top + std::max<std::int32_t>(item.height, 0);
    if (item.x >= pageWidth || top >= pageHeight || bottom <= 0) continue;
    const QtFont& font = FontAt(item.font);
    // Asked for each text: a canvas may begin a new painter after a picture.
    QPainter& painter = canvas.Painter();
    if (currentFont != item.font) {
      painter.setFont(font.font);
      currentFont = item.font;
    }
    if (!penSet || currentColour != font.color.rgb()) {
      painter.setPen(font.color);
      currentColour = font.color.rgb();
      penSet = true;
    }
    const double height = item.height * kUnitsPerThousandth;
    // Centres the line in the rectangle, then goes down by the ascent. In drawing units, a top of
    // 100, height 40, line height 30 and ascent 24 give 100 + 5 + 24 = 129. A line taller than its
    // rectangle sticks out equally above and below.
    const double baseline = top * kUnitsPerThousandth + (height - font.lineHeight) / 2 + font.ascent;
    // Must come before Stretch, which measures the decoded text.
    DecodeWindows1252(bytes, text_);
    const QPointF origin(item.x * kUnitsPerThousandth, baseline);
    const double stretch = Stretch(item, font);
    if (stretch == 1.0) {
      painter.drawText(origin, text_);
      continue;
    }
    const QTransform unstretched = painter.worldTransform();
    // Moving the origin to the text's start first keeps its left edge in place while the scaling
    // changes only its width.
    painter.translate(origin);
    painter.scale(stretch, 1.0);
    painter.drawText(QPointF(0, 0), text_);
    painter.setWorldTransform(unstretched);
  }
}

double PageRenderer::Stretch(const PageItem& item, const QtFont& font) const {
  if (!font.standIn || item.characters == 0 || item.width <= 0 || text_.isEmpty()) return 1.0;
  const double pitch = item.width * kUnitsPerThousandth / item.characters;
  // A rectangle 1000 units wide for 10 characters has a pitch of 100; with an advance of 80 the
  // text is widened by 1.25.
  if (font.advance > 0) return pitch / font.advance;
  // Without a fixed pitch the text as a whole is fitted to its characters' share of the width.
  const double advance = font.metrics.horizontalAdvance(text_);
  if (advance <= 0) return 1.0;
  // At the same pitch of 100, four characters get 400 units; if they measure 320 together, the
  // factor is again 1.25.
  return pitch * static_cast<double>(text_.size()) / advance;
}

}  // namespace platform::reports
