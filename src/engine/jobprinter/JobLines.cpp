#include "engine/jobprinter/JobLines.h"

#include <vector>

#include "engine/job/ElementEntry.h"
#include "engine/job/LineFontState.h"
#include "engine/job/LineLayout.h"
#include "engine/job/PlacedElement.h"
#include "engine/job/ScanLine.h"
#include "engine/job/TextAttributes.h"
#include "platform/files/FileErrors.h"
#include "platform/runtime/Runtime.h"

namespace engine {

int PrintJobLines(JobReport& report, SetRecord& set) {
  TextAttributes state;
  LineFontState font;
  // Kept from line to line so that a line costs no allocation.
  std::vector<ElementEntry> bq;
  std::vector<PlacedElement> placed;
  bq.reserve(kMaxElementControls);
  placed.reserve(kMaxElementControls);

  LSPL.ClearBuffer();
  static_cast<void>(LSPL.SetToStart());  // the file is open: a failure shows in the next read
  for (;;) {
    const int error = LSPL.Next();
    if (error == platform::files::kRecordNotAvailable) return platform::files::kNoError;
    if (error != platform::files::kNoError) return error;

    platform::runtime::DispatchPendingTimers();
    ScanLine(LSPL.DATA(), state, set, font, bq);
    LayOutLine(bq, font, set, placed);
    report.PrintLine(placed, bq.size(), state.PageEndPending == 1);
    state.PageEndPending = 0;
    bq.clear();
  }
}

}  // namespace engine
