// The print preview window (P9$PREVIEW:WINDOW) and its state: the pages of one job as a grid of
// thumbnails or one zoomed page, stepped through, printed or left.
//
// Two display states: thumbnails (mode No Zoom: the cells 104..303 exist, the zoomed page 102
// does not) and zoomed (one of six modes: 102 exists, no cells). Cells are made anew only when
// the grid changes or after a zoomed view; otherwise a refresh moves, sizes and reloads them.
// Every page is taken to have the size of page 1, measured once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/windows/Window.h"
#include "preview/ZoomMode.h"

namespace preview {

class PreviewWindow {
 public:
  // `pages` names the page files in page order; it holds at least one and outlives the window.
  explicit PreviewWindow(const std::vector<std::string>& pages);

  // Shows the window until it closes; true when the user chose to print.
  bool Run();

 private:
  // PreviewWindow.cpp: the start and the events.
  void Start();
  void MeasureFirstPage();
  // Carries out one event; true when the display must be refreshed.
  bool Handle(const platform::windows::Event& event);
  bool HandleAlertKey(const platform::windows::Event& event);
  bool HandleAccepted(int field);
  void CorrectRejected(const platform::windows::Event& event);
  void SetMode(ZoomMode mode) { zoom_.SetMode(mode); }
  void ClearZoom() { zoom_.Clear(); }
  bool ZoomPopup();
  void NextPage();
  void PreviousPage();
  // The page file of a position; empty outside the pages.
  std::string PageFile(int page) const;
  bool Zoomed() const { return !zoom_.Is(ZoomMode::NoZoom); }
  // Enables Next and Previous for a display of `pagesShown` pages from CurrentPage on.
  void SetStepItems(int pagesShown);

  // PreviewRefresh.cpp
  void RefreshPreview();

  // PreviewThumbnails.cpp
  void CreateThumbnails();
  void DestroyThumbnails();
  void LayoutThumbnails();
  void FillThumbnails();

  // PreviewZoom.cpp
  void CreateZoomImage();
  void DestroyZoomImage();
  void SetZoomFactor();
  void ShowZoomedPage();

  const std::vector<std::string>& pages_;
  platform::windows::Window window_;

  ZoomFlags zoom_;
  std::int32_t currentPage_ = 1;
  std::int32_t pagesAcross_ = 1;
  std::int32_t pagesDown_ = 1;
  int pageCount_ = 0;
  int pagesPerScreen_ = 0;  // cells that exist
  int lastPagesAcross_ = 0;  // the grid the cells were made for
  int lastPagesDown_ = 0;
  double zoomFactor_ = 1.0;
  int previewPageWidth_ = 0;  // page 1's natural size in dialog units
  int previewPageHeight_ = 0;
  double pageAspect_ = 1.0;
  bool zoomImageShown_ = false;
  bool printChosen_ = false;
};

}  // namespace preview
