/*
 * Builds a report's controls from its definition and prints them band by band. Print fills page_
 * through StartPage and AddBand; FinishPage adds the footer and hands the page to the preview sink
 * or to the PDF document. FlushPreview moves kept pages into that same document, which is created
 * on first use and delivered by Close. Open must come before any printing.
 */
#include "platform/reports/Report.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>

#include "platform/reports/DocumentSink.h"
#include "platform/reports/ImageCache.h"
#include "platform/reports/PageImage.h"
#include "platform/reports/PageRenderer.h"
#include "platform/reports/PreviewSink.h"
#include "platform/system/Paths.h"
#include "platform/values/Windows1252.h"

namespace platform::reports {

namespace {

// The page size when a report has no form: A4, portrait.
constexpr int kDefaultPageWidth = 8267;
constexpr int kDefaultPageHeight = 11692;

// Trailing NULs count as blanks, while leading and inner blanks stay. The result points into
// `text` and must not outlive it.
std::string_view WithoutTrailingBlanks(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\0')) --end;
  return text.substr(0, end);
}

}  // namespace

// Members are built in the order the class declares them, so fonts_ and images_ must stay above
// renderer_, which is given both.
Report::Report(const ReportDefinition& definition)
    : name_(definition.name),
      detailArea_(definition.detailArea),
      font_(definition.font),
      text_(definition.text),
      landscape_(definition.landscape),
      images_(std::make_unique<ImageCache>()),
      renderer_(std::make_unique<PageRenderer>(fonts_, *images_)) {
  for (const ControlDefinition& control : definition.controls) {
    // A band's parent is passed as 0 whatever the definition says; a string or image needs its
    // band earlier in the list.
    if (!controls_.Create(control.number, control.kind, IsBand(control.kind) ? 0 : control.parent)) {
      throw std::invalid_argument("report " + definition.name + ": control " + std::to_string(control.number) +
                                  " cannot be created (number in use, out of range, or its band missing)");
    }
    Control& made = *controls_.Find(control.number);
    made.useName = control.useName;
    made.at = control.at;
    made.text = control.text;
    made.font = control.font;
    made.hidden = control.hidden;
    made.transparent = control.transparent;
  }
}

Report::~Report() {
  if (open_) {
    // A report released while open prints what it has; nobody is left to hear of a failure.
    static_cast<void>(Close());
  }
}

void Report::SetTarget(int band) { target_ = band; }

bool Report::CreateControl(int number, ControlKind kind, int parent) {
  if (kind != ControlKind::kString && kind != ControlKind::kImage) return false;
  if (!controls_.Create(number, kind, parent == kTargetBand ? target_ : parent)) return false;
  // Hidden at first, so that it can be filled in before a band prints it.
  controls_.Find(number)->hidden = true;
  return true;
}

void Report::UnhideControls(int first, int last) {
  // Starting at 1 passes over the report itself: a call with 0 and 3 touches 1, 2 and 3. The End()
  // bound stops a very large `last`.
  for (int number = std::max(first, 1); number <= last && number < controls_.End(); ++number) {
    if (Control* control = Find(number)) control->hidden = false;
  }
}

void Report::HideControls(int first, int last) {
  for (int number = std::max(first, 1); number <= last && number < controls_.End(); ++number) {
    if (Control* control = Find(number)) control->hidden = true;
  }
}

void Report::DestroyControls(int first, int last) {
  for (int number = std::max(first, 1); number <= last && number < controls_.End(); ++number) {
    controls_.Destroy(number);
  }
}

Status Report::Open(PrintTarget target) {
  if (open_) return Status::Failed("report " + name_ + " is open already");
  if (!target.deliver) return Status::Failed("report " + name_ + " has no printer to print to");
  printTarget_ = std::move(target);
  open_ = true;
  pageStarted_ = false;
  used_ = 0;
  pagesEnded_ = 0;
  return Status::Ok();
}

Status Report::Print(int band) {
  if (!open_) return Status::Failed("report " + name_ + " is not open");
  const Control* detail = Find(band);
  if (detail == nullptr || detail->kind != ControlKind::kDetail) {
    return Status::Failed("report " + name_ + ": control " + std::to_string(band) + " is not a detail band");
  }
  if (detail->hidden) return Status::Ok();
  const int height = std::max(detail->at.height, 0);
  // With an area 9000 high and 8000 used, a band of 1000 still fits and one of 1500 starts a new
  // page. The test on used_ lets a band of 12000 stay on an empty page instead of ending that page
  // blank.
  if (!pageStarted_) {
    StartPage();
  } else if (used_ > 0 && used_ + height > detailArea_.height) {
    const Status ended = FinishPage();
    if (!ended.IsOk()) return ended;
    StartPage();
  }
  // The band's own y is ignored because bands stack: an area at y 1000 with 2500 used puts it at
  // 3500.
  AddBand(band, detailArea_.x + detail->at.x, detailArea_.y + used_);
  used_ += height;
  return Status::Ok();
}

Status Report::EndPage() {
  if (!open_) return Status::Failed("report " + name_ + " is not open");
  if (!pageStarted_) return Status::Ok();
  return FinishPage();
}

void Report::SetPreview(std::vector<std::string>* queue) {
  previewQueue_ = queue;
  // A null queue leaves preview_ alive, so pages already kept can still be flushed.
  if (queue == nullptr) return;
  if (!preview_) preview_ = std::make_unique<PreviewSink>(*renderer_);
  preview_->SetQueue(queue);
}

Status Report::FlushPreview() {
  if (!open_) return Status::Failed("report " + name_ + " is not open");
  if (!preview_) return Status::Ok();
  for (const std::string& file : preview_->Held()) {
    const std::optional<PageImage> page = LoadPageImage(file);
    if (!page) return Status::Failed("the preview page " + file + " cannot be read");
    // Kept pages join the document only now, so pages sent straight to it earlier come before
    // them.
    const Status printed = Document().AddPageImage(*page);
    if (!printed.IsOk()) return printed;
  }
  preview_->ForgetHeld();
  return Status::Ok();
}

Status Report::Close() {
  if (!open_) return Status::Ok();
  Status result = Status::Ok();
  // The pending page must end before either destination is closed. From here on the first failure
  // is the one returned, but the later steps still run.
  if (pageStarted_) result = FinishPage();
  if (preview_) {
    const Status removed = preview_->Close();
    if (result.IsOk() && !removed.IsOk()) result = removed;
    preview_.reset();
  }
  previewQueue_ = nullptr;
  if (document_) {
    const Status delivered = document_->Close();
    if (result.IsOk() && !delivered.IsOk()) result = delivered;
    document_.reset();
  }
  open_ = false;
  pageStarted_ = false;
  printTarget_ = PrintTarget{};
  return result;
}

void Report::StartPage() {
  int width = kDefaultPageWidth;
  int height = kDefaultPageHeight;
  const int form = controls_.FirstOf(ControlKind::kForm);
  // The paper counts only when both sides are known; next comes the form, hidden or not, then A4.
  if (printTarget_.paperWidth > 0 && printTarget_.paperHeight > 0) {
    width = printTarget_.paperWidth;
    height = printTarget_.paperHeight;
  } else if (form != 0) {
    width = Find(form)->at.width;
    height = Find(form)->at.height;
  }
  // Turns 8267 x 11692 into 11692 x 8267, but leaves a form that is already wide as it is.
  if (landscape_ && width < height) std::swap(width, height);
  page_.Reset(width, height, landscape_);
  if (form != 0 && !Find(form)->hidden) AddBand(form, Find(form)->at.x, Find(form)->at.y);
  const int header = controls_.FirstOf(ControlKind::kPageHeader);
  if (header != 0 && !Find(header)->hidden) AddBand(header, Find(header)->at.x, Find(header)->at.y);
  used_ = 0;
  pageStarted_ = true;
}

Status Report::FinishPage() {
  const int footer = controls_.FirstOf(ControlKind::kPageFooter);
  if (footer != 0 && !Find(footer)->hidden) AddBand(footer, Find(footer)->at.x, Find(footer)->at.y);
  // The page counts as ended before it is handed on, so a failing sink does not leave it to be
  // sent a second time.
  pageStarted_ = false;
  ++pagesEnded_;
  if (previewQueue_ != nullptr) return preview_->AddPage(page_);
  return Document().AddPage(page_);
}

void Report::AddBand(int band, int x, int y) {
  for (int number : Find(band)->children) {
    Control* control = Find(number);
    if (control == nullptr || control->hidden) continue;
    const Rect at{x + control->at.x, y + control->at.y, control->at.width, control->at.height};
    if (control->kind == ControlKind::kString) {
      const std::string_view text = WithoutTrailingBlanks(control->text);
      // A fixed-pitch "12" followed by two blanks goes as "12" with a length of 4; other texts
      // pass 0.
      if (!text.empty()) page_.AddText(at, FontOf(*control), text, control->fixedPitch ? control->text.size() : 0);
    } else if (control->kind == ControlKind::kImage) {
      const std::string path = platform::system::ToNativePath(control->text);
      if (path.empty()) continue;
      std::error_code error;
      // A relative path is resolved now, since the page is drawn later and the working directory
      // may have changed by then.
      const std::filesystem::path absolute = std::filesystem::absolute(path, error);
      page_.AddPicture(at, error ? path : absolute.string());
    }
  }
}

// Made for the first page that needs it, so a report without printed pages delivers nothing.
DocumentSink& Report::Document() {
  if (!document_) {
    document_ = std::make_unique<DocumentSink>(printTarget_, platform::values::Windows1252ToUtf8(text_), *renderer_, *images_);
  }
  return *document_;
}

}  // namespace platform::reports
