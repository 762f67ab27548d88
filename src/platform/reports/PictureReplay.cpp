/*
 * Plays a recording under the inverse of drawPicture's resolution scaling, then gives the caller
 * its transform back.
 */
#include "platform/reports/PictureReplay.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPicture>

namespace platform::reports {

void ReplayPicture(QPainter& painter, const QPicture& picture) {
  if (picture.isNull() || painter.device() == nullptr) return;
  const QPaintDevice& device = *painter.device();
  painter.save();
  // 96 dpi on a 1200 dpi device: 0.08 here cancels 12.5 there.
  painter.scale(double(picture.logicalDpiX()) / device.logicalDpiX(),
                double(picture.logicalDpiY()) / device.logicalDpiY());
  painter.drawPicture(0, 0, picture);
  painter.restore();
}

}  // namespace platform::reports
