// The settings records (definitions, print settings, paper table) and their file declarations.
// Each declaration's buffer and open state are per thread; DEF and DEFA are two declarations
// of the same definitions file.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/files/KeyedFile.h"
#include "platform/files/TextFile.h"
#include "platform/values/Decimal.h"
#include "platform/values/FixedString.h"

namespace engine {

using platform::files::Field;
using platform::values::DecimalField;
using platform::values::FixedString;
using Byte = std::uint8_t;
using Long = std::int32_t;
using Decimal72 = DecimalField<7, 2>;

// One spooler definition ("spr-def.tps").
struct DefRecord {
  Long RECORDID = 0;
  Byte USEDEFAULT = 0;
  FixedString<50> PRINTERNAME;
  Byte PREVIEW = 0;
  FixedString<255> SPOOLERPATH;
  Long TIMER = 0;
  FixedString<3> FILEEXTENSION;
  FixedString<255> DOCUMENTHEADERIMAGE;
  FixedString<255> DOCUMENTBODYIMAGE;
  FixedString<255> DOCUMENTFOOTERIMAGE;
  FixedString<255> DOCUMENTLASTFOOTERIMAGE;

  std::vector<Field> Fields();
};

// The print settings of one definition ("spr-set.tps"), linked by RECORDIDLINK.
struct SetRecord {
  Long RECORDIDLINK = 0;
  Long PAPERTYPE = 0;
  FixedString<25> PAPERNAME;
  Long PAPERWIDTH = 0;
  Long PAPERHEIGHT = 0;
  Long TOPMARGIN = 0;
  Long BOTTOMMARGIN = 0;
  Long LEFTMARGIN = 0;
  Long RIGHTMARGIN = 0;
  Byte COPIES = 0;
  Byte ORIENTATION = 0;
  Byte PRINTQUALITY = 0;
  Byte DUPLEX = 0;
  Long PERCENT = 0;
  Long RESOLUTION = 0;
  Long RESOLUTIONY = 0;
  Long PAPERBIN = 0;
  Long COLOR = 0;
  Long FONTMODE = 0;
  FixedString<30> NORMALFONT;
  Decimal72 NORMALFONTSIZE;
  Long NORMALFONTCOLOR = 0;
  Long NORMALFONTSTYLE = 0;
  FixedString<30> SMALLFONT;
  Decimal72 SMALLFONTSIZE;
  Long SMALLFONTCOLOR = 0;
  Long SMALLFONTSTYLE = 0;
  Decimal72 SMALLVPOSITION;
  Decimal72 SMALLVFACTOR;
  Decimal72 SMALLCPI;
  FixedString<30> EXPANDEDFONT;
  Decimal72 EXPANDEDFONTSIZE;
  Long EXPANDEDFONTCOLOR = 0;
  Long EXPANDEDFONTSTYLE = 0;
  Decimal72 EXPANDEDVPOSITION;
  Decimal72 EXPANDEDVFACTOR;
  Decimal72 EXPANDEDCPI;

  std::vector<Field> Fields();
};

// One row of the paper table ("spr-pap.tps"): a Windows paper number with its portrait size
// in tenths of a millimetre.
struct PapRecord {
  Long PAPERTYPE = 0;
  FixedString<35> PAPERNAME;
  Long WIDTH = 0;
  Long HEIGHT = 0;

  std::vector<Field> Fields();
};

// Key numbers, in the order each declaration lists its keys.
enum DefKey : int { DEFAULTKEY = 0, PATHEXTENSIONKEY, PATHPRINTERNAMEKEY, PRINTERNAMEPATHKEY };
enum SetKey : int { RECORDIDLINKKEY = 0 };
enum PapKey : int { PAPERTYPEKEY = 0, PAPERNAMEKEY };

using DefFile = platform::files::KeyedFileOf<DefRecord>;
using SetFile = platform::files::KeyedFileOf<SetRecord>;
using PapFile = platform::files::KeyedFileOf<PapRecord>;

extern DefFile DEF;
extern DefFile DEFA;  // the definitions file once more, read without disturbing DEF
extern SetFile SET;
extern PapFile PAP;

// Job files read line by line: SPL, the readiness probe of a spooler window (per thread), and
// LSPL, the job being printed (one for the process: only one job prints at a time).
extern platform::files::TextFile SPL;
extern platform::files::TextFile LSPL;

// Use counters of the windows that keep settings files open for their whole life.
struct UseCounters {
  Long DefUseCount = 0;
  Long SetUseCount = 0;
  Long PapUseCount = 0;
};
UseCounters& ThreadUseCounters();

}  // namespace engine
