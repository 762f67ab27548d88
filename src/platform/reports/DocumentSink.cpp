/*
 * Draws the pages of a report into one PDF in a temporary folder and hands the file over on Close.
 * AddPage and AddPageImage both go through BeginPage, which creates the folder, writer and painter
 * for the first page and adds a page for later ones, then scales the painter; the page is then
 * drawn on a PainterCanvas. One painter stays active across the pages until Close.
 */
#include "platform/reports/DocumentSink.h"

#include <algorithm>
#include <utility>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "platform/reports/DrawingUnits.h"
#include "platform/reports/ImageCache.h"
#include "platform/reports/PageCanvas.h"
#include "platform/reports/PageImage.h"
#include "platform/reports/PageRenderer.h"
#include "platform/reports/Picture.h"

namespace platform::reports {

namespace {

// At 1200 dpi a thousandth of an inch is 1.2 device units, so positions land exactly.
constexpr int kResolution = 1200;

// Qt keeps page sizes in whole points; smaller pages are not pages.
constexpr int kSmallestSide = 100;

// Width and height are in thousandths of an inch: 11000 by 8500 becomes 8.5 by 11 inch paper in
// landscape. The landscape flag decides only for square pages.
QPageLayout LayoutFor(int width, int height, bool landscape) {
  // QPageSize takes the portrait size; a page wider than high is the same paper turned.
  const double shortSide = std::max(std::min(width, height), kSmallestSide) / 1000.0;
  const double longSide = std::max(std::max(width, height), kSmallestSide) / 1000.0;
  const bool turned = width > height || (landscape && width == height);
  return QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Inch),
                     turned ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

}  // namespace


DocumentSink::DocumentSink(PrintTarget target, std::string titleUtf8, PageRenderer& renderer, ImageCache& images)
    : target_(std::move(target)), title_(std::move(titleUtf8)), renderer_(renderer), images_(images) {}

DocumentSink::~DocumentSink() {
  // Without a Close the painter is still active here and must end before the writer it draws on
  // goes; nothing is delivered.
  if (painter_ && painter_->isActive()) painter_->end();
}

Status DocumentSink::BeginPage(int width, int height, bool landscape) {
  if (!writer_) {
    const Status made = folder_.Make(kPrintFolderPrefix);
    if (!made.IsOk()) return made;
    file_ = folder_.Path() + "/document.pdf";
    writer_ = std::make_unique<QPdfWriter>(QString::fromStdString(file_));
    writer_->setResolution(kResolution);
    writer_->setTitle(QString::fromStdString(title_));
    writer_->setCreator(QStringLiteral("q4spooler"));
    writer_->setPageLayout(LayoutFor(width, height, landscape));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
      // With the writer gone again, Close has nothing to deliver.
      painter_.reset();
      writer_.reset();
      return Status::Failed("cannot write the print document " + file_);
    }
  } else {
    if (width != width_ || height != height_ || landscape != landscape_) {
      // Must come before newPage, as a new layout applies from the next page on.
      writer_->setPageLayout(LayoutFor(width, height, landscape));
    }
    if (!writer_->newPage()) return Status::Failed("cannot add a page to the print document " + file_);
  }
  width_ = width;
  height_ = height;
  landscape_ = landscape;
  ++pages_;
  const double scale = writer_->resolution() / kUnitsPerInch * std::clamp(target_.scalePercent, 1, 1000) / 100.0;
  // Starts afresh, or each page would multiply its scale onto the last one's.
  painter_->resetTransform();
  painter_->scale(scale, scale);
  return Status::Ok();
}

Status DocumentSink::AddPage(const Page& page) {
  const Status begun = BeginPage(page.Width(), page.Height(), page.Landscape());
  if (!begun.IsOk()) return begun;
  painter_->save();
  PainterCanvas canvas(*painter_, images_);
  renderer_.Render(page, canvas);
  painter_->restore();
  return Status::Ok();
}

Status DocumentSink::AddPageImage(const PageImage& page) {
  const Status begun = BeginPage(static_cast<int>(page.Size().width()), static_cast<int>(page.Size().height()),
                                 page.Landscape());
  if (!begun.IsOk()) return begun;
  painter_->save();
  PainterCanvas canvas(*painter_, images_);
  page.Replay(canvas);
  painter_->restore();
  return Status::Ok();
}

Status DocumentSink::Close() {
  if (!writer_) return Status::Ok();
  // The painter must end before its device is destroyed, and the file is whole only once the
  // writer is gone, so delivery comes after both.
  painter_->end();
  painter_.reset();
  writer_.reset();  // writes the document out
  Status delivered = target_.deliver(file_, title_);
  const Status removed = folder_.Remove();
  // The folder goes even when delivery failed, and a delivery error outranks one from the removal.
  if (delivered.IsOk() && !removed.IsOk()) delivered = removed;
  return delivered;
}

}  // namespace platform::reports
