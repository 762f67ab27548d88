/*
 * Lets the user edit a bound copy of the page and hands it back only on OK.
 */
#include "preview/JumpToPage.h"

#include "platform/windows/Window.h"
#include "preview/PreviewControls.h"

namespace preview {

namespace windows = platform::windows;

std::int32_t JumpToPage(std::int32_t currentPage, std::int32_t pageCount) {
  std::int32_t jumpPage = currentPage;
  // Stays at currentPage until OK copies jumpPage in, so a number entered before Cancel is
  // dropped.
  std::int32_t result = currentPage;
  windows::Window window(kModule, kJumpWindow);
  window.Bind(kJumpPage, jumpPage);
  window.Open();
  window.Set(kJumpPage, windows::Prop::RangeLow, 1);
  window.Set(kJumpPage, windows::Prop::RangeHigh, pageCount);
  while (auto event = window.Accept()) {
    // Other events, such as a Rejected number, leave the dialog open.
    if (event->kind != windows::EventKind::Accepted) continue;
    if (event->field == kJumpOk) {
      result = jumpPage;
      break;
    }
    if (event->field == kJumpCancel) break;
  }
  window.Close();
  return result;
}

}  // namespace preview
