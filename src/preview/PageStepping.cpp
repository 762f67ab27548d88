/*
 * Works on 1-based page numbers alone, without state: the caller stores the page each step
 * returns.
 */
#include "preview/PageStepping.h"

#include <algorithm>

namespace preview {

int NextPage(int currentPage, int pagesPerScreen, int pageCount, bool zoomed) {
  if (zoomed) return currentPage < pageCount ? currentPage + 1 : currentPage;
  // With 10 pages and 4 per screen, page 5 goes to 9, but 9 stays because 13 is past the end.
  if (pagesPerScreen > 0 && currentPage + pagesPerScreen <= pageCount) return currentPage + pagesPerScreen;
  return currentPage;
}

int PreviousPage(int currentPage, int pagesPerScreen, bool zoomed) {
  if (zoomed) return currentPage > 1 ? currentPage - 1 : currentPage;
  // From page 3 with 4 per screen, -1 is raised to 1.
  return std::max(1, currentPage - pagesPerScreen);
}

std::string PagePositionText(int currentPage, int pagesPerScreen, int pageCount) {
  const std::string of = " of " + std::to_string(pageCount);
  if (pagesPerScreen > 1 && currentPage < pageCount) {
    const int last = std::min(currentPage + pagesPerScreen - 1, pageCount);
    return "Pages " + std::to_string(currentPage) + "-" + std::to_string(last) + of;
  }
  return "Page " + std::to_string(currentPage) + of;
}

}  // namespace preview
