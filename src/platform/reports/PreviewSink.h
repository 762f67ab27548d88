// The preview's page sink: each ended page becomes a page-image file (see PageImage.h) in a
// private temporary folder, and its name is appended to the preview queue. The sink holds the
// names of the pages not yet printed, for FlushPreview; closing deletes every file it wrote
// and the folder, printed or not.
#pragma once

#include <string>
#include <vector>

#include "platform/reports/PageSink.h"
#include "platform/reports/PrivateFolder.h"

namespace platform::reports {

class PageRenderer;

class PreviewSink final : public PageSink {
 public:
  explicit PreviewSink(PageRenderer& renderer) : renderer_(renderer) {}

  void SetQueue(std::vector<std::string>* queue) { queue_ = queue; }
  [[nodiscard]] Status AddPage(const Page& page) override;
  // The pages kept since the last flush, in page order.
  const std::vector<std::string>& Held() const { return held_; }
  void ForgetHeld() { held_.clear(); }
  [[nodiscard]] Status Close() override;

 private:
  PageRenderer& renderer_;
  std::vector<std::string>* queue_ = nullptr;
  PrivateFolder folder_;
  std::vector<std::string> held_;
  int written_ = 0;
};

}  // namespace platform::reports
