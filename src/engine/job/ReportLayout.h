// The layout of the job report for one page size: which positions and sizes the job sets on
// the opened report and its controls, the landscape flag, the four pictures and the hidden
// last-page footer image. Values the job leaves as designed are not set.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "engine/Records.h"
#include "engine/job/PageMetrics.h"
#include "engine/job/ReportDesign.h"

namespace engine {

// The properties to set on one control (Xpos, Ypos, Width, Height); empty ones stay as designed.
struct ControlPlacement {
  int control = 0;
  std::optional<std::int32_t> x, y, width, height;
};

struct ReportLayout {
  bool landscape = false;
  // The report itself (0), header band (1), detail band (3), footer band (4), page form (6)
  // and images 7 to 10, in this order.
  std::array<ControlPlacement, 9> controls{};
  // The picture file names of images 7 to 10, imageNames[0] for 7 (a blank name shows nothing).
  std::array<FixedString<255>, 4> imageNames{};
  int hiddenControl = kLastFooterImage;

  // The placement of control `number`; nullptr for a control the layout leaves as designed.
  const ControlPlacement* Control(int number) const;
  ControlPlacement* Control(int number);
};

// W, H and D from `ldm`; the four margins and the orientation from `set`; the picture names
// from `definition`.
ReportLayout LayOutReport(const PageMetrics& ldm, const SetRecord& set,
                          const DefRecord& definition);

}  // namespace engine
