// The attribute step: gives the element being stored the face, size, style, colour and height
// that the attribute state selects from the job's print settings.
#pragma once

#include "engine/Records.h"
#include "engine/job/ElementEntry.h"
#include "engine/job/LineFontState.h"
#include "engine/job/TextAttributes.h"

namespace engine {

inline constexpr std::int32_t kItalicFlag = 0x1000;
inline constexpr std::int32_t kUnderlineFlag = 0x2000;
inline constexpr std::int32_t kBoldWeightAdded = 700;
inline constexpr std::int32_t kRegularWeight = 400;
inline constexpr std::int32_t kStoredElementHeight = 166;

// Fills FONTNAME, FONTSIZE, FONTSTYLE, FONTCOLOR and HEIGHT of `element` and records its face
// and size in `font`.
void ApplyTextAttributes(const TextAttributes& state, const SetRecord& set, ElementEntry& element,
                         LineFontState& font);

}  // namespace engine
