/*
 * Keeps one preview procedure for the whole process and runs it on the caller's thread, or answers
 * with kCancelled when none is set.
 */
#include "engine/JobPreview.h"

#include <utility>

#include "engine/SpoolerState.h"

namespace engine {

namespace {

PreviewProcedure& Installed() {
  static PreviewProcedure preview;
  return preview;
}

}  // namespace

void SetPreviewProcedure(PreviewProcedure preview) { Installed() = std::move(preview); }

void ShowPreview(std::vector<std::string>& queue) {
  if (const PreviewProcedure& preview = Installed()) {
    preview(queue);
  } else {
    ThisThread().ProcedureResponse = kCancelled;
  }
}

}  // namespace engine
