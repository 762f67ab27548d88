// The page of a job (LDM): its size as printed and its height difference from A4, computed
// from the print settings' paper type, custom size and orientation.
#pragma once

#include <cstdint>

#include "engine/Records.h"

namespace engine {

inline constexpr std::int32_t kA4Width = 2100;  // tenths of a millimetre
inline constexpr std::int32_t kA4Height = 2970;
inline constexpr std::int32_t kCustomPaperType = 256;

// All in thousandths of an inch once computed.
struct PageMetrics {
  std::int32_t PAPERWIDTH = 0;        // after the turn for landscape
  std::int32_t PAPERHEIGHT = 0;
  std::int32_t HEIGHTDIFFERENCE = 0;  // A4 height minus page height; negative when taller
};

// Tenths of a millimetre to thousandths of an inch: v × 1000 / 254, cut toward zero.
std::int32_t TenthsOfMillimetreToMils(std::int32_t tenths);

// Looks the paper type up in the paper table (A4 when it is not there; the custom size only
// when the table holds a row for 256), turns it for landscape and converts it.
PageMetrics ComputePageSize(const SetRecord& set);

}  // namespace engine
