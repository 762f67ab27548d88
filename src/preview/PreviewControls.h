// The field numbers of the preview window and of its two dialogs, and the numbers of the
// controls the preview makes at run time.
#pragma once

namespace preview {

inline constexpr char kModule[] = "q4spooler$q4spo_sf";
inline constexpr char kPreviewWindow[] = "P9$PREVIEW:WINDOW";
inline constexpr char kJumpWindow[] = "P22$JUMPWINDOW";
inline constexpr char kSelectWindow[] = "P23$SELECTWINDOW";

// P9$PREVIEW:WINDOW
enum PreviewField : int {
  kFileMenu = 1,
  kPrint = 2,
  kExit = 3,
  kViewMenu = 4,
  kNext = 5,
  kPrevious = 6,
  kJump = 7,
  kChangeDisplay = 8,
  kZoomMenu = 9,
  kZoomNoZoom = 10,  // the seven zoom check items, 10 to 16
  kZoom300 = 16,
  kPrintButton = 17,
  kExitButton = 18,
  kZoomButton = 19,
  kCurrentPage = 20,
  kPagesAcross = 21,
  kPagesDown = 22,
};

// Made at run time.
inline constexpr int kMeasureImage = 100;  // loads page 1 once to measure it
inline constexpr int kZoomImage = 102;     // the zoomed page
inline constexpr int kCellBoxBase = 103;   // box of cell k is 103 + k
inline constexpr int kCellImageBase = 203; // picture of cell k is 203 + k
inline constexpr int kFirstCellControl = 104;
inline constexpr int kLastCellControl = 404;  // the range destroyed with the cells
inline constexpr int kMostCells = 100;

// Status-bar zones of the preview.
inline constexpr int kPageZone = 2;
inline constexpr int kZoomZone = 3;

inline constexpr int kMinimumWidth = 315;
inline constexpr int kToolbarHeight = 18;

// The mouse cursor over the thumbnails and the zoomed page.
inline constexpr char kZoomCursor[] = "Zoom.cur";

// P22$JUMPWINDOW
enum JumpField : int { kJumpPage = 2, kJumpOk = 3, kJumpCancel = 4 };

// P23$SELECTWINDOW
enum SelectField : int { kInputPagesAcross = 2, kInputPagesDown = 3, kSelectOk = 4 };

}  // namespace preview
