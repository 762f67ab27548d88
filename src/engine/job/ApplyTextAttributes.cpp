/*
 * Styles one element in layers: the normal font first, then small, then expanded, each replacing
 * all four font fields, so expanded wins when both are on. Bold, italic and underline are then
 * added to the chosen style, a colour switch overrides the font's colour, and the final face and
 * size go to the line's font state.
 */
#include "engine/job/ApplyTextAttributes.h"

namespace engine {

void ApplyTextAttributes(const TextAttributes& state, const SetRecord& set, ElementEntry& element,
                         LineFontState& font) {
  element.FONTNAME = set.NORMALFONT.View();
  element.FONTSIZE = set.NORMALFONTSIZE.Value();
  element.FONTSTYLE = set.NORMALFONTSTYLE;
  element.FONTCOLOR = set.NORMALFONTCOLOR;
  if (state.SmallMode == 1) {
    element.FONTNAME = set.SMALLFONT.View();
    element.FONTSIZE = set.SMALLFONTSIZE.Value();
    element.FONTSTYLE = set.SMALLFONTSTYLE;
    element.FONTCOLOR = set.SMALLFONTCOLOR;
  }
  if (state.ExpandedMode == 1) {
    element.FONTNAME = set.EXPANDEDFONT.View();
    element.FONTSIZE = set.EXPANDEDFONTSIZE.Value();
    element.FONTSTYLE = set.EXPANDEDFONTSTYLE;
    element.FONTCOLOR = set.EXPANDEDFONTCOLOR;
  }

  // Bold adds to the stored weight, so bold on the regular weight gives 1100.
  if (state.BoldOn == 1) element.FONTSTYLE += kBoldWeightAdded;
  if (state.ItalicOn == 1) element.FONTSTYLE += kItalicFlag;
  if (state.UnderlineOn == 1) element.FONTSTYLE += kUnderlineFlag;
  // A stored style of 0 becomes 400 when no attribute is on; with bold it is already 700 and stays
  // so.
  if (element.FONTSTYLE == 0) element.FONTSTYLE = kRegularWeight;

  element.HEIGHT = kStoredElementHeight;

  // The first switch that is on wins, red before blue, yellow and green. Red sits in the low byte
  // and blue in the high one, so 0xFFFF is yellow.
  if (state.RedOn == 1) {
    element.FONTCOLOR = 0xFF;
  } else if (state.BlueOn == 1) {
    element.FONTCOLOR = 0xFF0000;
  } else if (state.YellowOn == 1) {
    element.FONTCOLOR = 0xFFFF;
  } else if (state.GreenOn == 1) {
    element.FONTCOLOR = 0x8000;
  }

  font.CurFontName = element.FONTNAME.View();
  font.CurFontSize = element.FONTSIZE.Value();
}

}  // namespace engine
