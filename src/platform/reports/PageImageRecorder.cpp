/*
 * Turns drawing calls into the bytes of a page-image file. Painting gathers in one open recording
 * until a picture arrives or the page is finished; EndRecording then appends it to the segment
 * bytes, so the segments keep drawing order.
 */
#include "platform/reports/PageImageRecorder.h"

#include <QBuffer>
#include <QDataStream>

#include "platform/reports/PageImageFormat.h"

namespace platform::reports {

PageImageRecorder::PageImageRecorder(int width, int height, bool landscape)
    : width_(width), height_(height), landscape_(landscape) {}

PageImageRecorder::~PageImageRecorder() {
  if (painter_.isActive()) painter_.end();
}

QPainter& PageImageRecorder::Painter() {
  // A painter begun anew has default state, so after DrawPicture callers must set font and pen
  // again.
  if (!painter_.isActive()) {
    recording_ = QPicture();
    painter_.begin(&recording_);
  }
  return painter_;
}

void PageImageRecorder::EndRecording() {
  if (!painter_.isActive()) return;
  painter_.end();
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  recording_.save(&buffer);
  QDataStream out(&segments_, QIODevice::Append);
  out.setVersion(kPageImageStreamVersion);
  out << kRecordingSegment << data;
  ++count_;
}

void PageImageRecorder::DrawPicture(std::string_view path, const QRectF& target) {
  // Text painted so far must be stored before the picture, or the picture would end up beneath it.
  EndRecording();
  QDataStream out(&segments_, QIODevice::Append);
  out.setVersion(kPageImageStreamVersion);
  out << kPictureSegment << QByteArray(path.data(), static_cast<qsizetype>(path.size())) << target.x() << target.y()
      << target.width() << target.height();
  ++count_;
}

QByteArray PageImageRecorder::Finish() {
  // This must come before the header is written, because it can still raise the segment count.
  EndRecording();
  QByteArray file;
  QDataStream out(&file, QIODevice::WriteOnly);
  out.setVersion(kPageImageStreamVersion);
  out << kPageImageMagicNumber << kPageImageVersion << qint32(width_) << qint32(height_) << landscape_ << count_;
  file.append(segments_);
  return file;
}

}  // namespace platform::reports
