// The thumbnail cells: a white box framed in black under each page's picture, made for the
// grid of the moment, laid out for the window's size and filled from CurrentPage on.
#include "platform/windows/Event.h"
#include "preview/PageStepping.h"
#include "preview/PreviewControls.h"
#include "preview/PreviewWindow.h"
#include "preview/ThumbnailLayout.h"

namespace preview {

namespace windows = platform::windows;
using windows::Prop;

void PreviewWindow::CreateThumbnails() {
  pagesPerScreen_ = pagesAcross_ * pagesDown_;
  for (int k = 1; k <= pagesPerScreen_; ++k) {
    window_.CreateControl(kCellBoxBase + k, "box");
    window_.CreateControl(kCellImageBase + k, "image");
  }
  lastPagesAcross_ = pagesAcross_;
  lastPagesDown_ = pagesDown_;
}

void PreviewWindow::DestroyThumbnails() {
  window_.Hide(kFirstCellControl, kLastCellControl);
  window_.Destroy(kFirstCellControl, kLastCellControl);
  pagesPerScreen_ = 0;
}

void PreviewWindow::LayoutThumbnails() {
  const int width = static_cast<int>(window_.Get(0, Prop::Width).Number());
  const int height = static_cast<int>(window_.Get(0, Prop::Height).Number());
  const std::vector<CellPlace> cells = ThumbnailCells(width, height, pagesAcross_, pagesDown_, pageAspect_);
  for (int k = 1; k <= pagesPerScreen_ && k <= static_cast<int>(cells.size()); ++k) {
    const CellPlace& cell = cells[static_cast<std::size_t>(k - 1)];
    window_.SetPosition(kCellBoxBase + k, cell.x, cell.y, cell.width, cell.height);
    window_.SetPosition(kCellImageBase + k, cell.x, cell.y, cell.width, cell.height);
  }
  for (int k = 1; k <= pagesPerScreen_; ++k) {
    window_.Set(kCellBoxBase + k, Prop::Color, windows::Rgb(0, 0, 0));
    window_.Set(kCellBoxBase + k, Prop::Fill, windows::Rgb(255, 255, 255));
    window_.Set(kCellImageBase + k, Prop::Cursor, kZoomCursor);
    window_.Set(kCellImageBase + k, Prop::Alrt, windows::keys::kMouseLeft);
  }
}

// Cell k shows page CurrentPage + k - 1; the cells past the last page are hidden.
void PreviewWindow::FillThumbnails() {
  for (int k = 1; k <= pagesPerScreen_; ++k) {
    const int page = currentPage_ + k - 1;
    const int box = kCellBoxBase + k;
    const int image = kCellImageBase + k;
    const bool hidden = window_.Get(image, Prop::Hide).Number() != 0;
    if (page <= pageCount_) {
      window_.SetText(image, PageFile(page));
      if (hidden) {
        window_.Unhide(box);
        window_.Unhide(image);
      }
    } else if (!hidden) {
      window_.Hide(box);
      window_.Hide(image);
    }
  }
  SetStepItems(pagesPerScreen_);
  window_.SetStatusText(kPageZone, PagePositionText(currentPage_, pagesPerScreen_, pageCount_));
}

}  // namespace preview
