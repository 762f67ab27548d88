// RefreshPreview: shows the thumbnails or the zoomed page, whichever the mode asks for, after
// every handled event that changes what is shown.
#include "preview/PreviewControls.h"
#include "preview/PreviewWindow.h"

namespace preview {

void PreviewWindow::RefreshPreview() {
  if (!Zoomed()) {
    if (zoomImageShown_) DestroyZoomImage();
    if (pagesDown_ != lastPagesDown_ || pagesAcross_ != lastPagesAcross_) {
      if (pagesPerScreen_ > 0) DestroyThumbnails();
      CreateThumbnails();
    }
    LayoutThumbnails();
    FillThumbnails();
    window_.SetStatusText(kZoomZone, ZoomStatusText(ZoomMode::NoZoom));
  } else {
    if (pagesPerScreen_ > 0) DestroyThumbnails();
    if (!zoomImageShown_) CreateZoomImage();
    ShowZoomedPage();
    // The next return to thumbnails makes the cells again.
    lastPagesAcross_ = 0;
    lastPagesDown_ = 0;
  }
  window_.Display(kZoomNoZoom, kZoom300);
  window_.Display(kCurrentPage, kPagesDown);
}

}  // namespace preview
