// Records a page as a page-image file (see PageImage.h): a canvas whose painter records into a
// QPicture, and whose pictures become references.
#pragma once

#include <string_view>

#include <QByteArray>
#include <QPainter>
#include <QPicture>
#include <QRectF>

#include "platform/reports/PageCanvas.h"

namespace platform::reports {

class PageImageRecorder final : public PageCanvas {
 public:
  PageImageRecorder(int width, int height, bool landscape);
  ~PageImageRecorder() override;

  // The painter of the recording under way, begun when there is none.
  QPainter& Painter() override;
  void DrawPicture(std::string_view path, const QRectF& target) override;

  // The file's bytes; the recorder is spent afterwards.
  QByteArray Finish();

 private:
  void EndRecording();

  QByteArray segments_;
  quint32 count_ = 0;
  int width_, height_;
  bool landscape_;
  QPicture recording_;
  QPainter painter_;
};

}  // namespace platform::reports
