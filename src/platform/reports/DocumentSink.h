// The printer's page sink: draws each page straight into one PDF document (QPdfWriter at 1200
// dpi, the page size and orientation of each page, the report's title as the document's title),
// and hands the finished file to the print target when it closes. The file lives in a private
// temporary folder and is removed once the target has taken it.
#pragma once

#include <memory>
#include <string>

#include "platform/reports/PageSink.h"
#include "platform/reports/PrintTarget.h"
#include "platform/reports/PrivateFolder.h"

class QPainter;
class QPdfWriter;

namespace platform::reports {

class ImageCache;
class PageImage;
class PageRenderer;

class DocumentSink final : public PageSink {
 public:
  // `titleUtf8` is the document's title.
  DocumentSink(PrintTarget target, std::string titleUtf8, PageRenderer& renderer, ImageCache& images);
  ~DocumentSink() override;

  [[nodiscard]] Status AddPage(const Page& page) override;
  // A page held for a preview, drawn from its page-image file.
  [[nodiscard]] Status AddPageImage(const PageImage& page);
  // Finishes the document and delivers it; without pages there is nothing to deliver.
  [[nodiscard]] Status Close() override;

  int Pages() const { return pages_; }

 private:
  [[nodiscard]] Status BeginPage(int width, int height, bool landscape);

  PrintTarget target_;
  std::string title_;
  PageRenderer& renderer_;
  ImageCache& images_;
  PrivateFolder folder_;
  std::string file_;
  std::unique_ptr<QPdfWriter> writer_;
  std::unique_ptr<QPainter> painter_;
  int pages_ = 0;
  int width_ = 0, height_ = 0;
  bool landscape_ = false;
};

}  // namespace platform::reports
