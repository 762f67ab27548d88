// The preview window: its start, its event loop and what each event does.
#include "preview/PreviewWindow.h"

#include "platform/windows/Dialogs.h"
#include "preview/ChangeDisplay.h"
#include "preview/JumpToPage.h"
#include "preview/PageStepping.h"
#include "preview/PreviewControls.h"

namespace preview {

namespace windows = platform::windows;
using windows::Event;
using windows::EventKind;
using windows::Prop;

PreviewWindow::PreviewWindow(const std::vector<std::string>& pages)
    : pages_(pages), window_(kModule, kPreviewWindow) {
  for (int mode = 0; mode < kZoomModeCount; ++mode) {
    window_.Bind(kZoomNoZoom + mode, zoom_.flags[static_cast<std::size_t>(mode)]);
  }
  window_.Bind(kCurrentPage, currentPage_);
  window_.Bind(kPagesAcross, pagesAcross_);
  window_.Bind(kPagesDown, pagesDown_);
}

bool PreviewWindow::Run() {
  Start();
  while (auto event = window_.Accept()) {
    if (Handle(*event)) RefreshPreview();
  }
  window_.Close();
  return printChosen_;
}

void PreviewWindow::Start() {
  window_.Open();
  window_.Set(0, Prop::MinWidth, kMinimumWidth);
  MeasureFirstPage();
  pageCount_ = static_cast<int>(pages_.size());
  currentPage_ = 1;
  pagesAcross_ = 1;
  pagesDown_ = 1;
  pagesPerScreen_ = 0;
  lastPagesAcross_ = 0;
  lastPagesDown_ = 0;
  zoomImageShown_ = false;
  if (pageCount_ == 1) {
    window_.Disable(kCurrentPage, kPagesDown);
    window_.Disable(kViewMenu);
  } else {
    window_.Set(kCurrentPage, Prop::RangeHigh, pageCount_);
    window_.Set(kCurrentPage, Prop::Msg, "Enter a page number from 1 to " + std::to_string(pageCount_));
  }
  SetMode(ZoomMode::NoZoom);
  RefreshPreview();
}

// Page 1 is loaded once into a control that is never shown; every page is taken to be its size.
void PreviewWindow::MeasureFirstPage() {
  window_.CreateControl(kMeasureImage, "image");
  window_.SetText(kMeasureImage, PageFile(1));
  previewPageWidth_ = static_cast<int>(window_.Get(kMeasureImage, Prop::MaxWidth).Number());
  previewPageHeight_ = static_cast<int>(window_.Get(kMeasureImage, Prop::MaxHeight).Number());
  // A page that does not load has no size: its cells are square and nothing divides by 0.
  const bool measured = previewPageWidth_ > 0 && previewPageHeight_ > 0;
  pageAspect_ = measured ? static_cast<double>(previewPageHeight_) / previewPageWidth_ : 1.0;
  window_.Destroy(kMeasureImage);
}

bool PreviewWindow::Handle(const Event& event) {
  switch (event.kind) {
    case EventKind::Sized:
      return true;
    case EventKind::NewSelection:
      if (event.field == kPagesAcross || event.field == kPagesDown) {
        SetMode(ZoomMode::NoZoom);
        return true;
      }
      return event.field == kCurrentPage;
    case EventKind::Rejected:
      if (event.field < kCurrentPage || event.field > kPagesDown) return false;
      CorrectRejected(event);
      return true;
    case EventKind::AlertKey:
      return HandleAlertKey(event);
    case EventKind::Accepted:
      return HandleAccepted(event.field);
    default:
      return false;
  }
}

// Input beyond a spin box's range becomes the bound that was crossed.
void PreviewWindow::CorrectRejected(const Event& event) {
  Prop bound;
  if (event.rejectCode == windows::kRejectRangeHigh) {
    bound = Prop::RangeHigh;
  } else if (event.rejectCode == windows::kRejectRangeLow) {
    bound = Prop::RangeLow;
  } else {
    return;
  }
  window_.Change(event.field, std::to_string(window_.Get(event.field, bound).Number()));
}

bool PreviewWindow::HandleAlertKey(const Event& event) {
  if (event.keycode == windows::keys::kPageUp) {
    window_.Post(EventKind::Accepted, kPrevious);
    return false;
  }
  if (event.keycode == windows::keys::kPageDown) {
    window_.Post(EventKind::Accepted, kNext);
    return false;
  }
  if (event.field == kZoomImage) {
    SetMode(ZoomMode::NoZoom);
    return true;
  }
  const int cell = event.field - kCellImageBase;
  if (cell >= 1 && cell <= pagesPerScreen_ && currentPage_ + cell - 1 <= pageCount_) {
    currentPage_ += cell - 1;
    zoom_.Flag(ZoomMode::NoZoom) = 0;  // thumbnails exist only in the mode No Zoom
    zoom_.Flag(ZoomMode::PageWidth) = 1;
    return true;
  }
  return false;
}

bool PreviewWindow::HandleAccepted(int field) {
  switch (field) {
    case kPrint:
    case kPrintButton:
      printChosen_ = true;
      window_.Post(EventKind::CloseWindow);
      return false;
    case kExit:
    case kExitButton:
      window_.Post(EventKind::CloseWindow);
      return false;
    case kZoomButton:
      return ZoomPopup();
    case kCurrentPage:
      return true;
    case kPagesAcross:
    case kPagesDown:
      // A typed grid size takes effect like a step of the arrows.
      SetMode(ZoomMode::NoZoom);
      return true;
    case kNext:
      NextPage();
      return true;
    case kPrevious:
      PreviousPage();
      return true;
    case kJump:
      currentPage_ = JumpToPage(currentPage_, pageCount_);
      return true;
    case kChangeDisplay:
      ChangeDisplay(pagesAcross_, pagesDown_);
      return true;
    default:
      if (const auto mode = ModeNumbered(field - kZoomNoZoom + 1); mode) {
        SetMode(*mode);
        return true;
      }
      return false;
  }
}

// The popup's answer 1 to 7 sets that mode; dismissed, it changes nothing.
bool PreviewWindow::ZoomPopup() {
  const std::optional<ZoomMode> mode = ModeNumbered(windows::ShowPopupMenu(ZoomPopupItems(zoom_)));
  if (!mode) return false;
  SetMode(*mode);
  return true;
}

void PreviewWindow::NextPage() { currentPage_ = preview::NextPage(currentPage_, pagesPerScreen_, pageCount_, Zoomed()); }

void PreviewWindow::PreviousPage() { currentPage_ = preview::PreviousPage(currentPage_, pagesPerScreen_, Zoomed()); }

std::string PreviewWindow::PageFile(int page) const {
  if (page < 1 || page > static_cast<int>(pages_.size())) return std::string();
  return pages_[static_cast<std::size_t>(page - 1)];
}

// With one page the View menu is off and its items keep the state of the definition.
void PreviewWindow::SetStepItems(int pagesShown) {
  if (pageCount_ <= 1) return;
  if (currentPage_ == 1) {
    window_.Disable(kPrevious);
  } else {
    window_.Enable(kPrevious);
  }
  if (currentPage_ + pagesShown > pageCount_) {
    window_.Disable(kNext);
  } else {
    window_.Enable(kNext);
  }
}

}  // namespace preview
