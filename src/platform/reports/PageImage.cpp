/*
 * Reads an ended page back from its file and paints it. LoadPageImage checks the header, then
 * turns each stored segment into a recording or a picture reference, and gives up the whole page
 * at the first bad one. Draw fits the page's drawing units to the target and lends Replay a canvas
 * on the painter. Replay plays the segments in stored order, so later ones paint over earlier
 * ones.
 */
#include "platform/reports/PageImage.h"

#include <QBuffer>
#include <QDataStream>
#include <QFile>
#include <QPainter>

#include "platform/reports/DrawingUnits.h"
#include "platform/reports/ImageCache.h"
#include "platform/reports/PageCanvas.h"
#include "platform/reports/PageImageFormat.h"
#include "platform/reports/Picture.h"
#include "platform/reports/PictureReplay.h"

namespace platform::reports {

namespace {

// A canvas on a plain painter, for drawing a page image into a window or another picture.

}  // namespace

void PageImage::Draw(QPainter& painter, const QRectF& target, ImageCache& images) const {
  // Both extents are divisors below, and loading does not refuse a zero or negative page size.
  if (size_.width() <= 0 || size_.height() <= 0) return;
  painter.save();
  // The page ends at the paper's edge, in a window as on the printer.
  painter.setClipRect(target, Qt::IntersectClip);
  // The clip had to be set first, since `target` is in the painter's coordinates as they were
  // before this move and scaling.
  painter.translate(target.topLeft());
  painter.scale(target.width() / (size_.width() * kUnitsPerThousandth),
                target.height() / (size_.height() * kUnitsPerThousandth));
  PainterCanvas canvas(painter, images);
  Replay(canvas);
  painter.restore();
}

void PageImage::Replay(PageCanvas& canvas) const {
  for (Segment& segment : segments_) {
    if (segment.isRecording) {
      ReplayPicture(canvas.Painter(), segment.recording);
    } else {
      canvas.DrawPicture(segment.path, segment.target);
    }
  }
}

// Looks at four bytes only, so a yes does not promise that LoadPageImage accepts the file.
bool IsPageImage(std::string_view bytes) {
  return bytes.size() >= 4 && bytes.substr(0, 4) == std::string_view(kPageImageMagic, 4);
}

std::optional<PageImage> LoadPageImage(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kLargestPageImageFile) return std::nullopt;
  QDataStream in(&file);
  in.setVersion(kPageImageStreamVersion);
  quint32 magic = 0;
  quint16 version = 0;
  qint32 width = 0, height = 0;
  bool landscape = false;
  quint32 count = 0;
  in >> magic >> version >> width >> height >> landscape >> count;
  if (in.status() != QDataStream::Ok || magic != kPageImageMagicNumber || version != kPageImageVersion ||
      count > kLargestSegmentCount) {
    return std::nullopt;
  }
  std::vector<PageImage::Segment> segments;
  // The count was checked against its cap above, which bounds this allocation.
  segments.reserve(count);
  for (quint32 i = 0; i < count; ++i) {
    // Stays 0 when the stream has run out, which matches neither kind and ends in the last branch.
    quint8 kind = 0;
    in >> kind;
    PageImage::Segment segment;
    if (kind == kRecordingSegment) {
      QByteArray data;
      in >> data;
      if (in.status() != QDataStream::Ok) return std::nullopt;
      // Loading checks the recording's header and checksum.
      QBuffer buffer(&data);
      if (!buffer.open(QIODevice::ReadOnly) || !segment.recording.load(&buffer)) return std::nullopt;
    } else if (kind == kPictureSegment) {
      QByteArray name;
      double x = 0, y = 0, w = 0, h = 0;
      in >> name >> x >> y >> w >> h;
      segment.isRecording = false;
      segment.path = name.toStdString();
      segment.target = QRectF(x, y, w, h);
    } else {
      return std::nullopt;
    }
    // Catches a picture reference that was cut short.
    if (in.status() != QDataStream::Ok) return std::nullopt;
    segments.push_back(std::move(segment));
  }
  return PageImage(QSizeF(width, height), landscape, std::move(segments));
}

}  // namespace platform::reports
