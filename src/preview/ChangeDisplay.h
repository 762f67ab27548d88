// The display-layout dialog (P23$SELECTWINDOW): edits the thumbnails per row and the rows per
// screen in place.
#pragma once

#include <cstdint>

namespace preview {

// The two spin boxes are bound to the caller's variables, so each value they accept (1..10)
// lands there at once; there is no cancel. Returns when the window has closed (its OK button,
// Enter, or any other close). Runs its own event loop on the calling thread.
void ChangeDisplay(std::int32_t& pagesAcross, std::int32_t& pagesDown);

}  // namespace preview
