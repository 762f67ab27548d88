/*
 * Works out which positions and sizes a job overrides in the report design. LayOutReport numbers
 * the nine placements first, because the later lookups find them by control number, and then fills
 * in the fields that page size, margins and orientation affect. A field left empty keeps its
 * design value.
 */
#include "engine/job/ReportLayout.h"

namespace engine {

namespace {

constexpr std::array<int, 9> kPlacedControls{kReportItself, kHeaderBand,  kDetailBand,
                                             kFooterBand,   kPageForm,    kHeaderImage,
                                             kBodyImage,    kFooterImage, kLastFooterImage};

// Every control the steps below name is in kPlacedControls.
ControlPlacement& Placement(ReportLayout& layout, int number) { return *layout.Control(number); }

std::int32_t Narrow(std::int64_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

const ControlPlacement* ReportLayout::Control(int number) const {
  for (const ControlPlacement& placement : controls)
    if (placement.control == number) return &placement;
  return nullptr;
}

ControlPlacement* ReportLayout::Control(int number) {
  for (ControlPlacement& placement : controls)
    if (placement.control == number) return &placement;
  return nullptr;
}

ReportLayout LayOutReport(const PageMetrics& ldm, const SetRecord& set,
                          const DefRecord& definition) {
  ReportLayout layout;
  for (std::size_t i = 0; i < kPlacedControls.size(); ++i)
    layout.controls[i].control = kPlacedControls[i];

  // Held in 64 bits so that the sums below are formed wide; Narrow casts the finished result back.
  const std::int64_t W = ldm.PAPERWIDTH;
  const std::int64_t H = ldm.PAPERHEIGHT;
  const std::int64_t D = ldm.HEIGHTDIFFERENCE;
  const std::int64_t L = set.LEFTMARGIN;
  const std::int64_t R = set.RIGHTMARGIN;
  const std::int64_t T = set.TOPMARGIN;
  const std::int64_t B = set.BOTTOMMARGIN;

  layout.landscape = set.ORIENTATION == 1;

  Placement(layout, kPageForm).width = Narrow(W);
  // A page 8267 wide with margins of 250 on both sides gives 8267 - 500 = 7767.
  for (int number : {kHeaderBand, kDetailBand, kFooterBand, kHeaderImage, kBodyImage,
                     kFooterImage, kLastFooterImage})
    Placement(layout, number).width = Narrow(W - (L + R));
  // The images keep their design x.
  for (int number : {kHeaderBand, kDetailBand, kFooterBand}) Placement(layout, number).x = Narrow(L);

  Placement(layout, kHeaderBand).y = Narrow(Design(kHeaderBand).y + T);
  Placement(layout, kReportItself).y = Narrow(Design(kReportItself).y + T);
  // The footer parts follow the page's lower edge. With D = 692 and a bottom margin of 100 the
  // footer band moves from 11208 up to 10416; a page taller than A4 has a negative D and moves
  // them down.
  for (int number : {kFooterBand, kFooterImage, kLastFooterImage})
    Placement(layout, number).y = Narrow(Design(number).y - B - D);

  Placement(layout, kPageForm).height = Narrow(H);
  // The top margin has already moved the start down, so both margins come off the height: with 100
  // each and D = 692, 11208 - 200 - 692 = 10316.
  Placement(layout, kReportItself).height = Narrow(Design(kReportItself).height - (T + B) - D);
  // The body image alone among the pictures absorbs the height difference; the margins do not
  // alter its height.
  Placement(layout, kBodyImage).height = Narrow(Design(kBodyImage).height - D);

  layout.imageNames[0] = definition.DOCUMENTHEADERIMAGE.View();
  layout.imageNames[1] = definition.DOCUMENTBODYIMAGE.View();
  layout.imageNames[2] = definition.DOCUMENTFOOTERIMAGE.View();
  layout.imageNames[3] = definition.DOCUMENTLASTFOOTERIMAGE.View();
  layout.hiddenControl = kLastFooterImage;
  return layout;
}

}  // namespace engine
