// Draws a composed page onto a canvas: one drawing function for the printer and the preview.
//
// A string's text is drawn left-aligned from its rectangle's left edge and centred vertically in
// it, in its font and colour, without clipping; its trailing blanks were dropped when the page
// was composed, and a text that lies wholly outside the page is not drawn. A picture is drawn
// scaled into its rectangle.
#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QFont>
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
  };
  const QtFont& FontAt(std::uint32_t index);

  const FontTable& fonts_;
  ImageCache& images_;
  std::vector<QtFont> qtFonts_;
  QString text_;  // reused for every text drawn
};

}  // namespace platform::reports
