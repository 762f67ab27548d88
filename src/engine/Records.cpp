/*
 * Describes the settings files to the keyed-file layer and defines the file objects the engine
 * shares. Each record lists its fields by name, the key declarations refer to those fields by
 * position, and callers pick a key by its number in the declaration. These three orders must
 * therefore agree: moving a field or a key in one place means changing the others with it.
 */
#include "engine/Records.h"

#include "engine/SpoolerState.h"

namespace engine {

using platform::files::KeyDecl;

// DefinitionKeys() counts positions in this list, so a field inserted before FILEEXTENSION shifts
// the numbers its keys use.
std::vector<Field> DefRecord::Fields() {
  return {{"RECORDID", RECORDID},
          {"USEDEFAULT", USEDEFAULT},
          {"PRINTERNAME", PRINTERNAME},
          {"PREVIEW", PREVIEW},
          {"SPOOLERPATH", SPOOLERPATH},
          {"TIMER", TIMER},
          {"FILEEXTENSION", FILEEXTENSION},
          {"DOCUMENTHEADERIMAGE", DOCUMENTHEADERIMAGE},
          {"DOCUMENTBODYIMAGE", DOCUMENTBODYIMAGE},
          {"DOCUMENTFOOTERIMAGE", DOCUMENTFOOTERIMAGE},
          {"DOCUMENTLASTFOOTERIMAGE", DOCUMENTLASTFOOTERIMAGE}};
}

// RECORDIDLINK has to stay first, because the only key of SET is declared on field 0.
std::vector<Field> SetRecord::Fields() {
  return {{"RECORDIDLINK", RECORDIDLINK},
          {"PAPERTYPE", PAPERTYPE},
          {"PAPERNAME", PAPERNAME},
          {"PAPERWIDTH", PAPERWIDTH},
          {"PAPERHEIGHT", PAPERHEIGHT},
          {"TOPMARGIN", TOPMARGIN},
          {"BOTTOMMARGIN", BOTTOMMARGIN},
          {"LEFTMARGIN", LEFTMARGIN},
          {"RIGHTMARGIN", RIGHTMARGIN},
          {"COPIES", COPIES},
          {"ORIENTATION", ORIENTATION},
          {"PRINTQUALITY", PRINTQUALITY},
          {"DUPLEX", DUPLEX},
          {"PERCENT", PERCENT},
          {"RESOLUTION", RESOLUTION},
          {"RESOLUTIONY", RESOLUTIONY},
          {"PAPERBIN", PAPERBIN},
          {"COLOR", COLOR},
          {"FONTMODE", FONTMODE},
          {"NORMALFONT", NORMALFONT},
          {"NORMALFONTSIZE", NORMALFONTSIZE},
          {"NORMALFONTCOLOR", NORMALFONTCOLOR},
          {"NORMALFONTSTYLE", NORMALFONTSTYLE},
          {"SMALLFONT", SMALLFONT},
          {"SMALLFONTSIZE", SMALLFONTSIZE},
          {"SMALLFONTCOLOR", SMALLFONTCOLOR},
          {"SMALLFONTSTYLE", SMALLFONTSTYLE},
          {"SMALLVPOSITION", SMALLVPOSITION},
          {"SMALLVFACTOR", SMALLVFACTOR},
          {"SMALLCPI", SMALLCPI},
          {"EXPANDEDFONT", EXPANDEDFONT},
          {"EXPANDEDFONTSIZE", EXPANDEDFONTSIZE},
          {"EXPANDEDFONTCOLOR", EXPANDEDFONTCOLOR},
          {"EXPANDEDFONTSTYLE", EXPANDEDFONTSTYLE},
          {"EXPANDEDVPOSITION", EXPANDEDVPOSITION},
          {"EXPANDEDVFACTOR", EXPANDEDVFACTOR},
          {"EXPANDEDCPI", EXPANDEDCPI}};
}

// The two keys of PAP stand on fields 0 and 1, the paper's type and name.
std::vector<Field> PapRecord::Fields() {
  return {{"PAPERTYPE", PAPERTYPE}, {"PAPERNAME", PAPERNAME}, {"WIDTH", WIDTH}, {"HEIGHT", HEIGHT}};
}

namespace {

// Field numbers below are 0-based positions in the Fields() lists above.
std::vector<KeyDecl> DefinitionKeys() {
  // Counted from zero: PRINTERNAME is the third entry of DefRecord::Fields(), hence 2, and
  // FILEEXTENSION the seventh, hence 6.
  enum { kRecordId = 0, kPrinterName = 2, kSpoolerPath = 4, kFileExtension = 6 };
  // The order must match DefKey, since Get(DEFAULTKEY) passes just the number 0. PATHEXTENSIONKEY
  // is unique, so two definitions cannot share both folder and extension, while the last two keys
  // end in the record id, which tells apart definitions with the same path and printer.
  return {
      {.name = "DEFAULTKEY", .fields = {kRecordId}, .primary = true, .unique = true, .optional = true, .noCase = true},
      {.name = "PATHEXTENSIONKEY", .fields = {kSpoolerPath, kFileExtension}, .unique = true, .optional = true, .noCase = true},
      {.name = "PATHPRINTERNAMEKEY", .fields = {kSpoolerPath, kPrinterName, kRecordId}, .optional = true, .noCase = true},
      {.name = "PRINTERNAMEPATHKEY", .fields = {kPrinterName, kSpoolerPath, kRecordId}, .optional = true, .noCase = true},
  };
}

}  // namespace

// The file goes by the address of its name, not by a copy: these objects are built before main
// starts, and BuildSettingsFileNames() fills the names in later.
DefFile DEF("DEF", &Shared().DefFileName, DefinitionKeys());
DefFile DEFA("DEFA", &Shared().DefFileName, DefinitionKeys());
SetFile SET("SET", &Shared().SetFileName,
            {{.name = "RECORDIDLINKKEY", .fields = {0}, .primary = true, .unique = true, .optional = true,
              .noCase = true}});
PapFile PAP("PAP", &Shared().PapFileName,
            {{.name = "PAPERTYPEKEY", .fields = {0}, .primary = true, .unique = true, .optional = true,
              .noCase = true},
             {.name = "PAPERNAMEKEY", .fields = {1}, .unique = true, .optional = true, .noCase = true}});

platform::files::TextFile SPL(&Shared().SplFileName, /*perThread=*/true);
// A job's path may be longer than JobFileName holds, so LSPL goes by the whole path.
platform::files::TextFile LSPL([] { return Shared().JobFilePath; }, /*perThread=*/false);

// Each thread starts with its own counters at zero. The reference belongs to the calling thread
// and must not be kept past that thread's end.
UseCounters& ThreadUseCounters() {
  thread_local UseCounters counters;
  return counters;
}

}  // namespace engine

