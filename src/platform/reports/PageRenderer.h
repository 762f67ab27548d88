// Draws a composed page onto a canvas: one drawing function for the printer and the preview.
//
// A string's text is drawn left-aligned from its rectangle's left edge and centred vertically in
// it, in its font and colour, without clipping; its trailing blanks were dropped when the page
// was composed, and a text that lies wholly outside the page is not drawn. A picture is drawn
// scaled into its rectangle.
//
// A face that is not installed stands for a printer face. When the text was laid out at a pitch
// (a fixed-pitch control, Page.h), the stand-in family (FontFallback.h) is condensed or widened
// so that each character advances exactly the rectangle's width over the control's characters
// (trailing blanks counted). An installed face, or its metric twin, is drawn as it is.
#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "platform/reports/FontTable.h"
#include "platform/reports/Page.h"
#include "platform/reports/PageCanvas.h"

namespace platform::reports {

class ImageCache;

// The Qt font of a report font: pixel size in drawing units, the family chosen by FamilyForFace,
// no shaping and no hinting, so that glyphs advance by their design widths.
QFont MakeQtFont(const ResolvedFont& font);

class PageRenderer {
 public:
  PageRenderer(const FontTable& fonts, ImageCache& images);

  void Render(const Page& page, PageCanvas& canvas);

  ImageCache& Images() { return images_; }

 private:
  struct QtFont {
    QFont font;
    QColor color;
    double ascent = 0;
    double lineHeight = 0;
    bool standIn = false;  // drawn at its text's pitch
    QFontMetricsF metrics{QFont()};
    double advance = 0;  // a fixed-pitch stand-in's advance of one character; 0 otherwise
  };
  // How much wider than its own advance a stand-in face draws `text_` at `item`'s pitch; 1 for
  // faces drawn as they are and for texts without a pitch.
  double Stretch(const PageItem& item, const QtFont& font) const;
  const QtFont& FontAt(std::uint32_t index);

  const FontTable& fonts_;
  ImageCache& images_;
  std::vector<QtFont> qtFonts_;
  QString text_;  // reused for every text drawn
};

}  // namespace platform::reports
