/*
 * Binds one of the three fonts of a settings record to the font dialog: the FontFields hold
 * references into the record, so a confirmed choice lands straight in the caller's buffer, and
 * storing that buffer is left to the caller.
 */
#include "setup/FontPicker.h"

#include <string>

#include "platform/printing/PrinterSelection.h"
#include "platform/values/Decimal.h"
#include "platform/windows/Dialogs.h"

namespace setup {

namespace windows = platform::windows;

FontFields NormalFont(engine::SetRecord& s) {
  return {s.NORMALFONT, s.NORMALFONTSIZE, s.NORMALFONTCOLOR, s.NORMALFONTSTYLE};
}

FontFields SmallFont(engine::SetRecord& s) {
  return {s.SMALLFONT, s.SMALLFONTSIZE, s.SMALLFONTCOLOR, s.SMALLFONTSTYLE};
}

FontFields ExpandedFont(engine::SetRecord& s) {
  return {s.EXPANDEDFONT, s.EXPANDEDFONTSIZE, s.EXPANDEDFONTCOLOR, s.EXPANDEDFONTSTYLE};
}

void PickFont(std::string_view caption, FontFields font) {
  windows::FontDialogRequest request;
  request.caption = std::string(caption);
  request.printerDevice = platform::printing::PrinterDevice();
  request.start.face = font.face.Str();
  // The dialog takes whole points, so a stored 7.50 opens it at 7.
  request.start.size = static_cast<int>(font.size.Value().Truncate());
  request.start.color = font.color;
  request.start.style = font.style;
  const windows::FontDialogAnswer answer = windows::ShowFontDialog(request);
  // Leaves before the first write, so Cancel keeps a fractional size too.
  if (!answer.confirmed) return;
  font.face = answer.font.face;
  font.size = platform::values::Decimal(answer.font.size);
  font.color = static_cast<engine::Long>(answer.font.color);
  font.style = answer.font.style;
}

}  // namespace setup
