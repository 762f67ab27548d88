// The page-jump dialog (P22$JUMPWINDOW): asks for a page between 1 and the page count.
#pragma once

#include <cstdint>

namespace preview {

// The page in the spin box when the user pressed OK; `currentPage` when the user pressed
// Cancel or the window closed in any other way. Runs its own event loop on the calling thread.
std::int32_t JumpToPage(std::int32_t currentPage, std::int32_t pageCount);

}  // namespace preview
