// A decoded picture: a raster image (JPEG, BMP, DIB, GIF, ICO, CUR) or a vector drawing (WMF,
// EMF) recorded in the metafile's own coordinates with the frame that maps them to its size.
// Pictures are shared between pages, and by the cache that made them; draw one from one thread
// at a time.
#pragma once

#include <memory>

#include <QImage>
#include <QPicture>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace platform::reports {

class Picture {
 public:
  static std::shared_ptr<const Picture> FromImage(QImage image);
  // `frame` is the part of the recording's coordinates that makes up the picture (it may be
  // flipped: a negative width or height); `naturalSize` is its size in thousandths of an inch.
  static std::shared_ptr<const Picture> FromDrawing(QPicture drawing, QRectF frame, QSizeF naturalSize);

  bool IsVector() const { return vector_; }
  const QImage& Image() const { return image_; }
  // Thousandths of an inch: a raster image at its own resolution (96 dpi when it names none),
  // a drawing at the size its file gives.
  QSizeF NaturalSize() const { return naturalSize_; }

  // Draws the picture stretched to `target`; a drawing is clipped to it.
  void Draw(QPainter& painter, const QRectF& target) const;

 private:
  Picture() = default;

  bool vector_ = false;
  QImage image_;
  mutable QPicture drawing_;  // playing a QPicture is not const in Qt
  QRectF frame_;
  QSizeF naturalSize_;
};

}  // namespace platform::reports
