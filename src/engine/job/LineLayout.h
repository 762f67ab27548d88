// The layout of one parsed line: the face and size fall-backs, the pitch and height-factor
// guards written into the job's print settings, the normal, small and expanded treatments, and
// the placement of the elements side by side from the band's left edge.
//
// The treatment follows the element's size alone: equal to the normal size is normal, greater
// is expanded, less is small. Widths, offsets and heights are worked out in exact decimal, from
// left to right, each division kept to 32 places, the final value cut toward zero.
#pragma once

#include <vector>

#include "engine/Records.h"
#include "engine/job/ElementEntry.h"
#include "engine/job/LineFontState.h"
#include "engine/job/PlacedElement.h"

namespace engine {

inline constexpr int kMaxElementControls = 30;
inline constexpr int kFirstElementControl = 101;  // element n is shown by control 100 + n

// Face, size, guards and treatment of one element (the queue buffer `element`, loaded from its
// entry): sets its FONTNAME, FONTSIZE, WIDTH, YPOS and HEIGHT. Writes the guards into `set`:
// a height factor of 0 becomes 1, a pitch of 0 becomes 120 / its font's size (2 places).
void PlaceElementControl(ElementEntry& element, const LineFontState& font, SetRecord& set);

// Lays out every element of `bq` and fills `placed` (emptied first, storage kept) with the
// first 30, positioned side by side. Elements 31 onward are worked through but not placed.
// `bq` itself is not changed. After printing, controls 101 to 100 + bq.size() are destroyed.
void LayOutLine(const std::vector<ElementEntry>& bq, const LineFontState& font, SetRecord& set,
                std::vector<PlacedElement>& placed);

}  // namespace engine
