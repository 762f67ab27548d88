/*
 * Binds both fields before opening, then takes events in an empty loop, since the bindings alone
 * carry the values back.
 */
#include "preview/ChangeDisplay.h"

#include "platform/windows/Window.h"
#include "preview/PreviewControls.h"

namespace preview {

void ChangeDisplay(std::int32_t& pagesAcross, std::int32_t& pagesDown) {
  platform::windows::Window window(kModule, kSelectWindow);
  window.Bind(kInputPagesAcross, pagesAcross);
  window.Bind(kInputPagesDown, pagesDown);
  window.Open();
  while (window.Accept()) {
  }
  window.Close();
}

}  // namespace preview
