// The zoomed page: one image control over the whole window with scroll bars, showing page
// CurrentPage at the page width or at a fixed percentage of page 1's natural size.
#include <cmath>

#include "platform/windows/Event.h"
#include "preview/PageStepping.h"
#include "preview/PreviewControls.h"
#include "preview/PreviewWindow.h"

namespace preview {

namespace windows = platform::windows;
using windows::Prop;

void PreviewWindow::CreateZoomImage() {
  window_.CreateControl(kZoomImage, "image");
  window_.SetPosition(kZoomImage, 0, 0, windows::kKeep, windows::kKeep);
  window_.Set(kZoomImage, Prop::VScroll, 1);
  window_.Set(kZoomImage, Prop::HScroll, 1);
  window_.Set(kZoomImage, Prop::Full, 1);
  window_.Set(kZoomImage, Prop::Fill, windows::Rgb(255, 255, 255));
  window_.Set(kZoomImage, Prop::Alrt, windows::keys::kMouseLeft);
  window_.Set(kZoomImage, Prop::Cursor, kZoomCursor);
  window_.Unhide(kZoomImage);
  zoomImageShown_ = true;
}

void PreviewWindow::DestroyZoomImage() {
  window_.Hide(kZoomImage);
  window_.Destroy(kZoomImage);
  zoomImageShown_ = false;
}

// The first zoomed mode set decides; with none set everything stays as it was.
void PreviewWindow::SetZoomFactor() {
  const std::optional<ZoomMode> mode = zoom_.FirstZoomed();
  if (!mode) return;
  if (*mode == ZoomMode::PageWidth) {
    const double width = static_cast<double>(window_.Get(0, Prop::Width).Number());
    zoomFactor_ = previewPageWidth_ > 0 ? width / previewPageWidth_ : 1.0;
    window_.Set(kZoomImage, Prop::HScroll, 0);
  } else {
    zoomFactor_ = *FixedZoomFactor(*mode);
    window_.Set(kZoomImage, Prop::HScroll, 1);
  }
  window_.SetStatusText(kZoomZone, ZoomStatusText(*mode));
}

void PreviewWindow::ShowZoomedPage() {
  SetZoomFactor();
  window_.SetText(kZoomImage, PageFile(currentPage_));
  window_.SetStatusText(kPageZone, PagePositionText(currentPage_, 1, pageCount_));
  // Rounded, so that at the page width the page is exactly as wide as the window.
  window_.Set(kZoomImage, Prop::MaxWidth, static_cast<int>(std::lround(previewPageWidth_ * zoomFactor_)));
  window_.Set(kZoomImage, Prop::MaxHeight, static_cast<int>(std::lround(previewPageHeight_ * zoomFactor_)));
  SetStepItems(1);
}

}  // namespace preview
