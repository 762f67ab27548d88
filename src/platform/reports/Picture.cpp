/*
 * Holds a picture as either a bitmap or a recorded vector drawing, and draws both kinds into a
 * target rectangle. The two factories work out or take over the natural size and return null for
 * input that cannot be drawn.
 */
#include "platform/reports/Picture.h"

#include <QPainter>
#include <QTransform>

#include "platform/reports/PictureReplay.h"

namespace platform::reports {

namespace {

constexpr double kDefaultDotsPerInch = 96;
constexpr double kInchesPerMetre = 39.37007874;

}  // namespace

std::shared_ptr<const Picture> Picture::FromImage(QImage image) {
  if (image.isNull()) return nullptr;
  std::shared_ptr<Picture> picture(new Picture);
  // Images without a stored resolution count as 96 dots per inch. At 11811 dots per metre, about
  // 300 per inch, 300 pixels come to roughly 1000 thousandths.
  const double dpiX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / kInchesPerMetre : kDefaultDotsPerInch;
  const double dpiY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() / kInchesPerMetre : kDefaultDotsPerInch;
  picture->naturalSize_ = QSizeF(image.width() * 1000.0 / dpiX, image.height() * 1000.0 / dpiY);
  picture->image_ = std::move(image);
  return picture;
}

std::shared_ptr<const Picture> Picture::FromDrawing(QPicture drawing, QRectF frame, QSizeF naturalSize) {
  // Draw divides by both extents, so zero is refused, while negative ones are allowed.
  if (frame.width() == 0 || frame.height() == 0) return nullptr;
  std::shared_ptr<Picture> picture(new Picture);
  picture->vector_ = true;
  picture->drawing_ = std::move(drawing);
  picture->frame_ = frame;
  picture->naturalSize_ = naturalSize;
  return picture;
}

void Picture::Draw(QPainter& painter, const QRectF& target) const {
  if (target.width() <= 0 || target.height() <= 0) return;
  if (!vector_) {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
    painter.restore();
    return;
  }
  painter.save();
  painter.setClipRect(target, Qt::IntersectClip);
  // Maps the frame onto the target; a negative frame extent flips the drawing.
  QTransform toTarget;
  toTarget.translate(target.left(), target.top());
  toTarget.scale(target.width() / frame_.width(), target.height() / frame_.height());
  // Qt applies the last step first: a point is moved by the frame's corner, scaled, then moved to
  // the target. With a frame from (0, 0) of 200 by -100 and a target at (10, 20) of 100 by 50, the
  // point (200, -100) lands on (110, 70).
  toTarget.translate(-frame_.left(), -frame_.top());
  painter.setTransform(toTarget, true);
  ReplayPicture(painter, drawing_);
  painter.restore();
}

}  // namespace platform::reports
