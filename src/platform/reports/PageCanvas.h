// What a page is drawn onto: a painter in drawing units with the page's top left corner at the
// origin, and a way to draw a picture file into a rectangle. The printer's canvas draws the
// picture at once; the preview's canvas keeps only a reference to it in the page-image file.
#pragma once

#include <string_view>

class QPainter;
class QRectF;

namespace platform::reports {

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  virtual QPainter& Painter() = 0;
  // `path` is a native path; `target` is in drawing units. A missing or damaged picture draws
  // nothing.
  virtual void DrawPicture(std::string_view path, const QRectF& target) = 0;
};

}  // namespace platform::reports
