// The setup's three font buttons: the font dialog on one of the settings' fonts.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Records.h"

namespace setup {

// The fields of one font of the print settings.
struct FontFields {
  engine::FixedString<30>& face;
  engine::Decimal72& size;
  engine::Long& color;
  engine::Long& style;
};

FontFields NormalFont(engine::SetRecord& settings);
FontFields SmallFont(engine::SetRecord& settings);
FontFields ExpandedFont(engine::SetRecord& settings);

// Shows the font dialog captioned `caption` for the fonts of the selected printer, starting at
// the font in `font`; on OK writes back the face, the size in whole points, the colour and the
// style (weight plus 0x1000 italic, 0x2000 underline, 0x4000 strikeout). Cancel changes nothing.
void PickFont(std::string_view caption, FontFields font);

}  // namespace setup
