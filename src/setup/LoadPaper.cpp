/*
 * Looks a paper type up through the PAP buffer and carries the row found there over to the
 * settings.
 */
#include "setup/LoadPaper.h"

#include "engine/Records.h"
#include "platform/files/FileErrors.h"

namespace setup {

using engine::PAP;
using engine::SET;

bool ReadPaperRow(std::int32_t paperType) {
  PAP.ClearBuffer();
  PAP.Record().PAPERTYPE = paperType;
  if (PAP.Get(engine::PAPERTYPEKEY) == platform::files::kNoError) return true;
  // The failed lookup left the wanted type in the buffer as its key; clearing it keeps that type
  // from passing for a row.
  PAP.ClearBuffer();
  return false;
}

void LoadPaper(std::uint8_t& userPageSpec) {
  (void)ReadPaperRow(SET.Record().PAPERTYPE);
  const engine::PapRecord& paper = PAP.Record();
  engine::SetRecord& settings = SET.Record();
  settings.PAPERTYPE = paper.PAPERTYPE;
  settings.PAPERNAME = paper.PAPERNAME.View();  // cut to the settings' 25 characters
  // A missing row takes this branch too: its type 0 is not 256, so the cleared row's size replaces
  // the settings' own.
  if (settings.PAPERTYPE != kCustomPaper) {
    settings.PAPERWIDTH = paper.WIDTH;
    settings.PAPERHEIGHT = paper.HEIGHT;
    userPageSpec = 0;
  } else {
    userPageSpec = 1;
  }
}

}  // namespace setup
