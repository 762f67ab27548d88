/*
 * Creates spooler definitions and the print settings that belong to them, linked by the record id.
 * A caller takes an id from NextSpoolerId, puts it in the DEF buffer and calls AddDefaultSpooler,
 * which stores the definition first and the settings second. The defaults themselves are written
 * by FillDefaultPrintSettings, which touches no file and so also serves a record outside the SET
 * buffer.
 */
#include "setup/NewDefinition.h"

#include <climits>

#include "engine/Records.h"
#include "platform/files/FileErrors.h"
#include "platform/values/Decimal.h"

namespace setup {

namespace {

namespace files = platform::files;
using engine::DEF;
using engine::DEFA;
using engine::SET;
using platform::values::Decimal;

// Keeps two decimals exact: 1200 is 12.00 and -13300 is -133.00.
Decimal Hundredths(std::int64_t hundredths) { return Decimal::FromScaled(hundredths, 2); }

}  // namespace

// Starts at the greatest possible key and steps back once, which lands on the highest id: with 1,
// 4 and 7 stored the result is 8. DEFA is closed again only if this call opened it.
std::int32_t NextSpoolerId() {
  const bool wasOpen = DEFA.Open() == files::kFileAlreadyOpen;
  DEFA.ClearBuffer();
  DEFA.Record().RECORDID = INT32_MAX;
  std::int32_t next = 1;  // an empty or unreadable file: the first id
  if (DEFA.Set(engine::DEFAULTKEY) == files::kNoError && DEFA.Previous() == files::kNoError) {
    next = DEFA.Record().RECORDID + 1;
  }
  if (!wasOpen) DEFA.Close();
  return next;
}

int AddDefaultSpooler() {
  engine::DefRecord& definition = DEF.Record();
  definition.USEDEFAULT = 0;
  definition.TIMER = kDefaultTimer;
  definition.SPOOLERPATH = kDefaultSpoolerPath;
  definition.FILEEXTENSION = ExtensionForId(definition.RECORDID);
  // Leaves before SET is touched, so a refused definition costs no existing settings record.
  if (const int error = DEF.Add(); error != files::kNoError) return error;

  SET.Record().RECORDIDLINK = definition.RECORDID;
  if (SET.Get(engine::RECORDIDLINKKEY) == files::kNoError) (void)SET.Delete();
  // Has to follow the lookup above, because a leftover record that was found has been read over
  // the buffer.
  DefaultPrintSettings();
  (void)SET.Add();
  return files::kNoError;
}

void DefaultPrintSettings() {
  engine::SetRecord& settings = SET.Record();
  settings.RECORDIDLINK = DEF.Record().RECORDID;
  FillDefaultPrintSettings(settings);
}

void FillDefaultPrintSettings(engine::SetRecord& settings) {
  settings.COPIES = 1;
  settings.ORIENTATION = 0;
  settings.PRINTQUALITY = 1;
  settings.DUPLEX = 0;
  settings.PERCENT = 100;
  settings.NORMALFONT = "DKM Base";
  settings.NORMALFONTSIZE = Hundredths(1200);
  settings.NORMALFONTSTYLE = 400;
  settings.SMALLFONT = "DKM Double Height";
  settings.SMALLFONTSIZE = Hundredths(750);
  settings.SMALLFONTSTYLE = 400;
  settings.SMALLVPOSITION = Hundredths(3000);
  settings.SMALLVFACTOR = Hundredths(70);
  settings.SMALLCPI = Hundredths(1700);
  settings.EXPANDEDFONT = "DKM Half Height";
  settings.EXPANDEDFONTSIZE = Hundredths(2400);
  settings.EXPANDEDFONTSTYLE = 400;
  settings.EXPANDEDVPOSITION = Hundredths(-13300);
  settings.EXPANDEDVFACTOR = Hundredths(175);
  settings.EXPANDEDCPI = Hundredths(500);
}

// Id 7 gives "007" and 1000 gives "###". The range check also keeps 3 - digits.size(), which is
// unsigned, from wrapping round.
std::string ExtensionForId(std::int32_t id) {
  if (id < 0 || id > 999) return "###";
  std::string digits = std::to_string(id);
  return std::string(3 - digits.size(), '0') + digits;
}

}  // namespace setup
