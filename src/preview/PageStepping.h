// Stepping through the pages: thumbnails move by a whole screen, a zoomed page by one page.
// A screen starts at any page (the spin box, a jump or a clicked thumbnail put it there), so
// screens are not aligned to the grid.
#pragma once

#include <string>

namespace preview {

// The page after a Next: thumbnails go on by `pagesPerScreen` while that page exists; a zoomed
// page goes on by one up to the last.
int NextPage(int currentPage, int pagesPerScreen, int pageCount, bool zoomed);
// The page after a Previous: thumbnails go back by `pagesPerScreen`, to page 1 at the least; a
// zoomed page goes back by one down to page 1.
int PreviousPage(int currentPage, int pagesPerScreen, bool zoomed);

// The text of status zone 2: "Pages 9-10 of 10" for a screen of several pages that does not
// start on the last page, else "Page 10 of 10".
std::string PagePositionText(int currentPage, int pagesPerScreen, int pageCount);

}  // namespace preview
