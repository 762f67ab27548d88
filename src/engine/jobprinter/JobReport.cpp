#include "engine/jobprinter/JobReport.h"

#include <cstdint>
#include <utility>

#include "engine/job/LineLayout.h"
#include "engine/job/ReportDesign.h"
#include "platform/printing/PrintBackend.h"
#include "platform/reports/ReportDefinitionLoader.h"
#include "platform/runtime/Runtime.h"
#include "platform/values/FixedString.h"

namespace engine {

namespace {

using platform::reports::ControlKind;
using platform::reports::Property;
using platform::reports::Status;

constexpr char kModule[] = "q4spooler$q4spo002";
constexpr char kReportName[] = "P10$REPORT";

// Hundredths of a millimetre to thousandths of an inch, to the nearest.
int PaperMils(int hundredths) { return static_cast<int>((std::int64_t{hundredths} * 1000 + 1270) / 2540); }

}  // namespace

JobReport::JobReport() : report_(platform::reports::FindReportDefinition(kModule, kReportName)) {}

JobReport::~JobReport() {
  if (IsOpen()) static_cast<void>(Close());
}

void JobReport::Open() {
  printer_ = platform::printing::CurrentPrinter();
  platform::reports::PrintTarget target;
  target.scalePercent = printer_.settings.percent;
  // The pages take the paper the printer holds; the job's paper type shaped only the layout.
  // A printer whose paper the printing system does not tell gets pages of the layout's paper.
  if (printer_.paperSize.Known()) {
    target.paperWidth = PaperMils(printer_.paperSize.width);
    target.paperHeight = PaperMils(printer_.paperSize.length);
  }
  target.deliver = [this](const std::string& pdfPath, const std::string&) { return Deliver(pdfPath); };
  Note(report_.Open(std::move(target)));
}

// The properties below exist on every control the layout names: setting them cannot fail on
// this report's definition, so their results carry nothing to act on.
void JobReport::LayOut(const ReportLayout& layout) {
  if (layout.landscape) static_cast<void>(report_.Set(kReportItself, Property::kLandscape, 1));
  for (const ControlPlacement& placement : layout.controls) {
    const int control = placement.control;
    if (placement.x) static_cast<void>(report_.Set(control, Property::kXpos, *placement.x));
    if (placement.y) static_cast<void>(report_.Set(control, Property::kYpos, *placement.y));
    if (placement.width) static_cast<void>(report_.Set(control, Property::kWidth, *placement.width));
    if (placement.height) static_cast<void>(report_.Set(control, Property::kHeight, *placement.height));
  }
  for (std::size_t i = 0; i < layout.imageNames.size(); ++i) {
    static_cast<void>(report_.Set(kHeaderImage + static_cast<int>(i), Property::kText,
                                  layout.imageNames[i].Clipped()));
  }
  static_cast<void>(report_.Set(layout.hiddenControl, Property::kHide, 1));
}

void JobReport::SetTitle(std::string_view title) {
  title_ = platform::values::Clip(title);
  static_cast<void>(report_.Set(kReportItself, Property::kText, title_));
}

void JobReport::HoldPagesFor(std::vector<std::string>& queue) { report_.SetPreview(&queue); }

// The controls are created in the detail band, which holds nothing else, so creating and
// setting them cannot fail.
void JobReport::PrintLine(const std::vector<PlacedElement>& placed, std::size_t elementCount,
                          bool endPage) {
  report_.SetTarget(kDetailBand);
  for (const PlacedElement& element : placed) {
    const int control = element.control;
    static_cast<void>(report_.CreateControl(control, ControlKind::kString));
    static_cast<void>(report_.Set(control, Property::kTransparent, 1));
    static_cast<void>(report_.Set(control, Property::kText, element.Text()));
    static_cast<void>(report_.Set(control, Property::kFontName, element.face.Clipped()));
    static_cast<void>(report_.Set(control, Property::kFontStyle, element.style));
    static_cast<void>(report_.Set(control, Property::kFontSize, element.size.Value().ToDouble()));
    static_cast<void>(report_.Set(control, Property::kFontColor, element.colour));
    static_cast<void>(report_.Set(control, Property::kXpos, element.x));
    static_cast<void>(report_.Set(control, Property::kYpos, element.y));
    static_cast<void>(report_.Set(control, Property::kWidth, element.width));
    static_cast<void>(report_.Set(control, Property::kHeight, element.height));
    // The layout gave each element its pitch: a printer face drawn by a stand-in keeps it.
    static_cast<void>(report_.Set(control, Property::kFixedPitch, 1));
    report_.UnhideControls(control, control);
  }
  Note(report_.Print(kDetailBand));
  if (endPage) Note(report_.EndPage());
  report_.DestroyControls(kFirstElementControl,
                          kFirstElementControl - 1 + static_cast<int>(elementCount));
  report_.SetTarget(0);
}

void JobReport::EndPage() { Note(report_.EndPage()); }

void JobReport::SendHeldPages() { Note(report_.FlushPreview()); }

std::optional<std::string> JobReport::Close() {
  if (!IsOpen()) return std::nullopt;
  Note(report_.Close());
  return failure_;
}

std::string JobReport::PrinterDescription() const {
  if (printer_.deviceName.empty()) return "the default printer";
  return "printer " + printer_.deviceName;
}

void JobReport::Note(const Status& status) {
  if (!status.IsOk() && !failure_) failure_ = status.Message();
}

// Submitting may wait for the print server; it touches nothing but the printing system, so
// other threads run meanwhile.
Status JobReport::Deliver(const std::string& pdfPath) {
  const platform::printing::PrintRequest request{printer_.deviceName, title_, pdfPath,
                                                 printer_.settings};
  platform::printing::SubmitResult result;
  if (platform::runtime::HoldsLock()) {
    platform::runtime::Unlocked unlocked;
    result = platform::printing::Backend().Submit(request);
  } else {
    result = platform::printing::Backend().Submit(request);
  }
  if (!result.accepted) return Status::Failed(result.reason);
  return Status::Ok();
}

}  // namespace engine
