// What a page is drawn onto: a painter in drawing units with the page's top left corner at the
// origin, and a way to draw a picture file into a rectangle. The printer's canvas draws the
// picture at once; the preview's canvas keeps only a reference to it in the page-image file.
#pragma once

#include <QPainter>
#include <QRectF>

#include <memory>
#include <string_view>

#include "platform/reports/ImageCache.h"
#include "platform/reports/Picture.h"

namespace platform::reports {

class PageCanvas {
 public:
  virtual ~PageCanvas() = default;
  virtual QPainter& Painter() = 0;
  // `path` is a native path; `target` is in drawing units. A missing or damaged picture draws
  // nothing.
  virtual void DrawPicture(std::string_view path, const QRectF& target) = 0;
};

// A canvas on a painter, with pictures from a cache: what pages are drawn on, for the printer
// and for the preview alike.
class PainterCanvas final : public PageCanvas {
 public:
  PainterCanvas(QPainter& painter, ImageCache& images) : painter_(painter), images_(images) {}
  QPainter& Painter() override { return painter_; }
  void DrawPicture(std::string_view path, const QRectF& target) override {
    if (const std::shared_ptr<const Picture> picture = images_.Get(path)) picture->Draw(painter_, target);
  }

 private:
  QPainter& painter_;
  ImageCache& images_;
};

}  // namespace platform::reports
