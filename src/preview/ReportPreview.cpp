/*
 * Shows the queued pages and leaves the user's choice in the thread's ProcedureResponse.
 */
#include "preview/ReportPreview.h"

#include "engine/SpoolerState.h"
#include "preview/PreviewWindow.h"

namespace preview {

namespace {

constexpr std::int32_t kPrintPages = 1;
constexpr std::int32_t kDiscardPages = 2;

}  // namespace

void ReportPreview(std::vector<std::string>& queue) {
  bool print = false;
  // An empty queue opens no window and counts as a discard.
  if (!queue.empty()) {
    PreviewWindow window(queue);
    print = window.Run();
  }
  engine::ThisThread().ProcedureResponse = print ? kPrintPages : kDiscardPages;
}

}  // namespace preview
