/*
 * Turns the parsed elements of a line into positioned controls. LayOutLine copies each queue
 * entry, has PlaceElementControl settle its face, size and treatment, and then puts it against the
 * right edge of the control before it. The settings are shared by these calls: a guard written for
 * one element holds for those after it.
 */
#include "engine/job/LineLayout.h"

namespace engine {

namespace {

using platform::values::Decimal;

const Decimal& Pitch120() {
  static const Decimal value(120);
  return value;
}

// INT(120 / pitch / normal size × length × 100), left to right.
std::int32_t TreatedWidth(const Decimal& pitch, const Decimal& normalSize, std::int32_t length) {
  // With pitch 5, normal size 12 and length 5 this is 120 / 5 / 12 = 2, times 5 times 100 = 1000.
  const Decimal width = Pitch120() / pitch / normalSize * Decimal(length) * Decimal(100);
  return static_cast<std::int32_t>(width.Truncate());
}

void ApplyTreatment(ElementEntry& element, const Decimal& pitch, const Decimal& offset,
                    const Decimal& factor, const Decimal& normalSize) {
  element.WIDTH = TreatedWidth(pitch, normalSize, element.LENGTH);
  element.YPOS = static_cast<std::int32_t>((Decimal(element.YPOS) + offset).Truncate());
  element.HEIGHT = static_cast<std::int32_t>((Decimal(element.HEIGHT) * factor).Truncate());
}

}  // namespace

void PlaceElementControl(ElementEntry& element, const LineFontState& font, SetRecord& set) {
  // Each test sees the result of the one before, so the first source that is not blank wins.
  if (element.FONTNAME.IsBlank()) element.FONTNAME = font.CurFontName.View();
  if (element.FONTNAME.IsBlank()) element.FONTNAME = set.NORMALFONT.View();
  if (element.FONTNAME.IsBlank()) element.FONTNAME = "Courier New";

  if (element.FONTSIZE.Value().IsZero()) element.FONTSIZE = font.CurFontSize.Value();
  if (element.FONTSIZE.Value().IsZero()) element.FONTSIZE = set.NORMALFONTSIZE.Value();
  if (element.FONTSIZE.Value().IsZero()) element.FONTSIZE = Decimal(12);

  if (set.EXPANDEDVFACTOR.Value().IsZero()) set.EXPANDEDVFACTOR = Decimal(1);
  if (set.SMALLVFACTOR.Value().IsZero()) set.SMALLVFACTOR = Decimal(1);

  // The width for the normal size, 100 per character; a treatment below replaces it.
  element.WIDTH = 100 * element.LENGTH;

  // A size of 0 gives a pitch of 0 (a division by 0 yields 0).
  if (set.EXPANDEDCPI.Value().IsZero()) set.EXPANDEDCPI = Pitch120() / set.EXPANDEDFONTSIZE.Value();
  // A small size of 7.5 gives a pitch of 120 / 7.5 = 16.
  if (set.SMALLCPI.Value().IsZero()) set.SMALLCPI = Pitch120() / set.SMALLFONTSIZE.Value();

  const Decimal& size = element.FONTSIZE.Value();
  const Decimal& normalSize = set.NORMALFONTSIZE.Value();
  // At most one of the two treatments runs; an element of exactly the normal size keeps its YPOS
  // and HEIGHT.
  if (size > normalSize) {
    ApplyTreatment(element, set.EXPANDEDCPI, set.EXPANDEDVPOSITION, set.EXPANDEDVFACTOR,
                   normalSize);
  }
  if (size < normalSize) {
    ApplyTreatment(element, set.SMALLCPI, set.SMALLVPOSITION, set.SMALLVFACTOR, normalSize);
  }
}

void LayOutLine(const std::vector<ElementEntry>& bq, const LineFontState& font, SetRecord& set,
                std::vector<PlacedElement>& placed) {
  placed.clear();
  for (const ElementEntry& entry : bq) {
    ElementEntry element = entry;
    PlaceElementControl(element, font, set);
    // Tested after the treatment, so an element that gets no control can still have written guards
    // into the settings.
    if (element.CONTROLID < 1 || element.CONTROLID > kMaxElementControls) continue;

    PlacedElement& control = placed.emplace_back();
    control.control = kFirstElementControl - 1 + element.CONTROLID;
    control.face = element.FONTNAME.View();
    control.size = element.FONTSIZE.Value();
    control.style = element.FONTSTYLE;
    control.colour = element.FONTCOLOR;
    control.contents = element.CONTENTS.View();
    control.length = element.LENGTH;
    // Each element starts where the one before it ends.
    if (element.CONTROLID == 1) {
      control.x = 0;
    } else {
      // The new control is already in the list, so its neighbour is second from the end. This
      // needs the queue to begin with CONTROLID 1. After widths of 500 and 1000 the third element
      // starts at 1500.
      const PlacedElement& previous = placed[placed.size() - 2];
      control.x = previous.x + previous.width;
    }
    control.y = element.YPOS;
    control.width = element.WIDTH;
    control.height = element.HEIGHT;
  }
}

}  // namespace engine
