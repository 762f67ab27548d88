/*
 * Works out a job's page in tenths of a millimetre and converts only at the end, so each result is
 * cut just once.
 */
#include "engine/job/PageMetrics.h"

#include <utility>

#include "engine/job/GetPaperSize.h"

namespace engine {

std::int32_t TenthsOfMillimetreToMils(std::int32_t tenths) {
  // Integer division in C++ truncates toward zero, which is the rounding wanted here.
  return static_cast<std::int32_t>(static_cast<std::int64_t>(tenths) * 1000 / 254);
}

PageMetrics ComputePageSize(const SetRecord& set) {
  PageMetrics ldm;
  std::int32_t width = 0;
  std::int32_t height = 0;
  if (GetPaperSize(set.PAPERTYPE, width, height) == 0) {
    width = kA4Width;
    height = kA4Height;
  } else if (set.PAPERTYPE == kCustomPaperType) {
    width = set.PAPERWIDTH;
    height = set.PAPERHEIGHT;
  }
  // Must precede the difference: A4 in landscape has height 2100, so the difference is 2970 - 2100
  // = 870, which converts to 3425.
  if (set.ORIENTATION == 1) std::swap(width, height);
  const auto difference = static_cast<std::int32_t>(std::int64_t{kA4Height} - height);

  ldm.PAPERWIDTH = TenthsOfMillimetreToMils(width);
  ldm.PAPERHEIGHT = TenthsOfMillimetreToMils(height);
  ldm.HEIGHTDIFFERENCE = TenthsOfMillimetreToMils(difference);
  return ldm;
}

}  // namespace engine
