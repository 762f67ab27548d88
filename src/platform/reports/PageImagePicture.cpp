/*
 * Renders a page-image file into a new bitmap by loading it and drawing it over the whole pixel
 * area.
 */
#include "platform/reports/PageImagePicture.h"

#include <QPainter>

#include "platform/reports/ImageCache.h"
#include "platform/reports/PageImage.h"
#include "platform/system/Paths.h"

namespace platform::reports {

QImage RenderPageImage(const std::string& file, QSize pixels) {
  if (pixels.isEmpty()) return QImage();
  const std::optional<PageImage> page = LoadPageImage(system::ToNativePath(file));
  if (!page) return QImage();
  QImage image(pixels, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, and the page draws only its own marks.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  ImageCache pictures;
  page->Draw(painter, QRectF(0, 0, pixels.width(), pixels.height()), pictures);
  // The painter must let go of the image before it is returned.
  painter.end();
  return image;
}

}  // namespace platform::reports
