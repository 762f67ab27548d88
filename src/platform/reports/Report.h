// A report: a model built from its definition, changed through properties by control number,
// and printed band by band onto pages that go to the printer or, for a preview, into page-image
// files.
//
// Printing follows a banded report. Print(band) places a snapshot of a detail band's visible
// controls directly below the detail band printed before it, inside the report's detail area
// (the report's own position and size); a band that does not fit into the rest of the area
// starts a new page. The page form with its images and the page header band are the background
// of every page (taken when the page starts); the page footer band is drawn when the page ends.
// A band taller than the whole area gets a page of its own and is not cut.
//
// A page is the size of the print target's paper, turned for a landscape report, or of the
// page form when the paper is not known (PrintTarget.h); positions count from the page's top
// left corner, and what lies beyond its edges is cut off. The preview's page images are these
// same pages.
//
// Pages are drawn when they end. Without a preview they go into one PDF document that is
// handed to the print target when the report closes. With SetPreview, each ended page is kept
// as a page-image file in a private temporary folder and its name is appended to the queue;
// FlushPreview sends the kept pages to the print target in order; closing deletes the files.
//
// A report belongs to one thread at a time (the job's thread) and takes no lock of its own.
// A QGuiApplication must exist: pages are drawn with Qt. Positions and sizes are thousandths of
// an inch; texts are Windows-1252 bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/reports/ControlTable.h"
#include "platform/reports/FontTable.h"
#include "platform/reports/Page.h"
#include "platform/reports/PrintTarget.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportStatus.h"

namespace platform::reports {

class DocumentSink;
class ImageCache;
class PageRenderer;
class PreviewSink;

enum class Property {
  kXpos,
  kYpos,
  kWidth,
  kHeight,
  kText,         // a string's text, an image's picture file, the report's title
  kHide,         // 1 hidden, 0 shown
  kFontName,
  kFontSize,     // points, may be fractional
  kFontStyle,    // weight + 0x1000 italic + 0x2000 underline + 0x4000 strikeout
  kFontColor,    // 0x00BBGGRR
  kLandscape,    // the report only
  kTransparent,  // kept; a control never paints a background
  kFixedPitch,   // 1: a stand-in face spreads the text evenly over the control's width
};

inline constexpr int kReportItself = 0;  // the control number of the report's own properties
inline constexpr int kTargetBand = -1;   // CreateControl's parent: the band set by SetTarget

class Report {
 public:
  // Throws std::invalid_argument when the definition's controls do not fit together (a number
  // twice, a string without its band); loaded definitions have been checked for that.
  explicit Report(const ReportDefinition& definition);
  // Closes the report when it is still open, printing what is pending.
  ~Report();
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  const std::string& Name() const { return name_; }

  // Properties of control `control` (kReportItself for the report: its detail area, title,
  // default font and Landscape). Setting fails for a control that does not exist and for a
  // property the control does not have. Numbers given for positions and sizes are cut toward
  // zero; a number given for a text property becomes its decimal text, a text given for a
  // number property is read as a number (0 when it is none).
  [[nodiscard]] bool Set(int control, Property property, double value);
  [[nodiscard]] bool Set(int control, Property property, std::string_view text);
  // The value last set or defined; font parts not set on the control are the ones it inherits.
  [[nodiscard]] std::optional<double> Number(int control, Property property) const;
  [[nodiscard]] std::optional<std::string> Text(int control, Property property) const;

  // Run-time controls. CreateControl adds a string or image control, hidden, after the
  // controls its band holds; it fails when the number is in use or the parent is no band.
  void SetTarget(int band);  // 0 resets
  [[nodiscard]] bool CreateControl(int number, ControlKind kind, int parent = kTargetBand);
  void UnhideControls(int first, int last);
  void HideControls(int first, int last);
  void DestroyControls(int first, int last);  // numbers without a control are passed over
  bool Exists(int control) const { return controls_.Find(control) != nullptr; }

  // Printing. Open fails when the report is open already or the target has no delivery.
  [[nodiscard]] Status Open(PrintTarget target);
  bool IsOpen() const { return open_; }
  // Prints detail band `band` once. Fails when the report is not open or `band` is no detail
  // band; a hidden band prints nothing.
  [[nodiscard]] Status Print(int band);
  // Ends the current page; nothing happens when nothing was printed since the last page end.
  [[nodiscard]] Status EndPage();
  // From now on ended pages are kept as page-image files and named in `queue`; nullptr sends
  // later pages to the printer again. The queue must outlive the report's use of it.
  void SetPreview(std::vector<std::string>* queue);
  // Sends the pages kept for the preview, in order, to the print target.
  [[nodiscard]] Status FlushPreview();
  // Ends the pending page, hands the printed document to the target and deletes the page-image
  // files and their folder, printed or not. The report can be opened again.
  [[nodiscard]] Status Close();

  // Pages ended since the report was opened.
  int PagesEnded() const { return pagesEnded_; }

 private:
  Control* Find(int control) { return controls_.Find(control); }
  const Control* Find(int control) const { return controls_.Find(control); }
  bool SetReportNumber(Property property, double value);
  bool SetControlNumber(Control& control, Property property, double value);
  std::optional<double> ReportNumber(Property property) const;
  std::optional<double> ControlNumber(const Control& control, Property property) const;
  ResolvedFont EffectiveFont(const Control& control) const;
  std::uint32_t FontOf(Control& control);

  void StartPage();
  Status FinishPage();
  void AddBand(int band, int x, int y);
  DocumentSink& Document();

  std::string name_;
  ControlTable controls_;
  Rect detailArea_;
  FontSpec font_;
  std::string text_;
  bool landscape_ = false;
  int target_ = 0;
  std::uint64_t fontStamp_ = 1;  // changes whenever a font that controls inherit changes

  bool open_ = false;
  PrintTarget printTarget_;
  bool pageStarted_ = false;
  int used_ = 0;  // height of the detail area taken on the current page
  int pagesEnded_ = 0;
  Page page_;
  FontTable fonts_;
  std::unique_ptr<ImageCache> images_;
  std::unique_ptr<PageRenderer> renderer_;
  std::unique_ptr<DocumentSink> document_;
  std::unique_ptr<PreviewSink> preview_;
  std::vector<std::string>* previewQueue_ = nullptr;
};

}  // namespace platform::reports
