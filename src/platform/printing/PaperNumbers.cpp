// Media names -> Windows paper numbers, by name first and then by size.
#include "platform/printing/PaperNumbers.h"
#include "platform/values/TextCase.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform::printing {
namespace {

// Turns a media name into a Windows paper number or a paper size, using one table of known papers.
// Both public functions first look for the name in the table and only then read the dimensions at
// the end of the name through SizeOf. The number lookup compares those dimensions with the table
// within a tolerance, while the size lookup returns them as they are. Table entries and parsed
// sizes are in tenths of a millimetre, and FromTenths converts them for the result.
struct Paper {
  int number;
  std::string_view pwgName;
  std::string_view ppdName;  // the usual PPD page size, or empty
  int width;                 // portrait, tenths of a millimetre
  int height;
};

// In Windows order, so that a size shared by several numbers finds the lowest one.
constexpr Paper kPapers[] = {
    {1, "na_letter_8.5x11in", "Letter", 2159, 2794},
    {3, "na_ledger_11x17in", "Tabloid", 2794, 4318},
    {5, "na_legal_8.5x14in", "Legal", 2159, 3556},
    {6, "na_invoice_5.5x8.5in", "Statement", 1397, 2159},
    {7, "na_executive_7.25x10.5in", "Executive", 1842, 2667},
    {8, "iso_a3_297x420mm", "A3", 2970, 4200},
    {9, "iso_a4_210x297mm", "A4", 2100, 2970},
    {11, "iso_a5_148x210mm", "A5", 1480, 2100},
    {12, "jis_b4_257x364mm", "B4", 2570, 3640},
    {13, "jis_b5_182x257mm", "B5", 1820, 2570},
    {14, "na_foolscap_8.5x13in", "Folio", 2159, 3302},
    {15, "na_quarto_8.5x10.83in", "Quarto", 2159, 2751},
    {16, "na_10x14_10x14in", "10x14", 2540, 3556},
    {19, "na_number-9_3.875x8.875in", "Env9", 984, 2254},
    {20, "na_number-10_4.125x9.5in", "Env10", 1048, 2413},
    {21, "na_number-11_4.5x10.375in", "Env11", 1143, 2635},
    {22, "na_number-12_4.75x11in", "Env12", 1207, 2794},
    {23, "na_number-14_5x11.5in", "Env14", 1270, 2921},
    {24, "na_c_17x22in", "ARCHC", 4318, 5588},
    {25, "na_d_22x34in", "ARCHD", 5588, 8636},
    {26, "na_e_34x44in", "ARCHE", 8636, 11176},
    {27, "iso_dl_110x220mm", "EnvDL", 1100, 2200},
    {28, "iso_c5_162x229mm", "EnvC5", 1620, 2290},
    {29, "iso_c3_324x458mm", "EnvC3", 3240, 4580},
    {30, "iso_c4_229x324mm", "EnvC4", 2290, 3240},
    {31, "iso_c6_114x162mm", "EnvC6", 1140, 1620},
    {32, "iso_c6c5_114x229mm", "EnvC65", 1140, 2290},
    {33, "iso_b4_250x353mm", "EnvISOB4", 2500, 3530},
    {34, "iso_b5_176x250mm", "EnvISOB5", 1760, 2500},
    {35, "iso_b6_125x176mm", "EnvISOB6", 1250, 1760},
    {36, "om_italian_110x230mm", "EnvItalian", 1100, 2300},
    {37, "na_monarch_3.875x7.5in", "EnvMonarch", 984, 1905},
    {38, "na_personal_3.625x6.5in", "EnvPersonal", 921, 1651},
    {39, "na_fanfold-us_11x14.875in", "FanFoldUS", 2794, 3778},
    {40, "na_fanfold-eur_8.5x12in", "FanFoldGerman", 2159, 3048},
    {43, "jpn_hagaki_100x148mm", "Postcard", 1000, 1480},
    {44, "na_9x11_9x11in", "9x11", 2286, 2794},
    {45, "na_10x11_10x11in", "10x11", 2540, 2794},
    {46, "na_11x15_11x15in", "15x11", 2794, 3810},
    {47, "om_invite_220x220mm", "EnvInvite", 2200, 2200},
    {50, "na_letter-extra_9.5x12in", "LetterExtra", 2413, 3048},
    {51, "na_legal-extra_9.5x15in", "LegalExtra", 2413, 3810},
    {53, "iso_a4-extra_235.5x322.3mm", "A4Extra", 2355, 3223},
    {57, "na_super-a_8.94x14in", "SuperA", 2270, 3556},
    {58, "na_b-plus_12x19.17in", "SuperB", 3048, 4869},
    {59, "na_letter-plus_8.5x12.69in", "LetterPlus", 2159, 3223},
    {60, "om_folio_210x330mm", "A4Plus", 2100, 3300},
    {63, "iso_a3-extra_322x445mm", "A3Extra", 3220, 4450},
    {64, "iso_a5-extra_174x235mm", "A5Extra", 1740, 2350},
    {65, "iso_b5-extra_201x276mm", "ISOB5Extra", 2010, 2760},
    {66, "iso_a2_420x594mm", "A2", 4200, 5940},
    {70, "iso_a6_105x148mm", "A6", 1050, 1480},
};

using values::EqualIgnoringCase;

// Kept as doubles so that inch sizes lose nothing before the comparison or the final rounding.
struct Size {
  double width;  // tenths of a millimetre
  double height;
};

// The whole text must be one number above zero; trailing characters, as in "210a", give no value.
std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

// The size at the end of a self-describing name: "..._<w>x<h>mm" or "..._<w>x<h>in".
std::optional<Size> SizeOf(std::string_view media) {
  // Searches from the end because the name before the size may hold underscores and an 'x' of its
  // own: "na_10x14_10x14in" leaves "10x14in".
  const auto lastPart = media.rfind('_');
  if (lastPart == std::string_view::npos) return std::nullopt;
  std::string_view dims = media.substr(lastPart + 1);
  double unit;
  if (dims.ends_with("mm")) {
    // Tenths of a millimetre per unit: 10 for a millimetre, 254 for an inch, so 8.5in becomes
    // 2159.
    unit = 10.0;
  } else if (dims.ends_with("in")) {
    unit = 254.0;
  } else {
    return std::nullopt;
  }
  // The unit has to go first, as ParseNumber rejects a height that still ends in "mm" or "in".
  dims.remove_suffix(2);
  // Splits at the first 'x'; a second one would end up in the height and make its parse fail.
  const auto by = dims.find('x');
  if (by == std::string_view::npos) return std::nullopt;
  const auto width = ParseNumber(dims.substr(0, by));
  const auto height = ParseNumber(dims.substr(by + 1));
  if (!width || !height) return std::nullopt;
  return Size{*width * unit, *height * unit};
}

// Each side may differ by up to 10 tenths, one millimetre inclusive, so 2105 by 2975 still matches
// A4 at 2100 by 2970. The second test swaps the sides to accept landscape sizes.
bool SameSize(const Size& size, const Paper& paper) {
  const auto near = [](double a, int b) { return std::abs(a - b) <= 10.0; };
  return (near(size.width, paper.width) && near(size.height, paper.height)) ||
         (near(size.width, paper.height) && near(size.height, paper.width));
}

// The result is in hundredths of a millimetre, so Letter's 2159 by 2794 becomes 21590 by 27940.
PaperSize FromTenths(double width, double height) {
  return {static_cast<int>(std::lround(width * 10)), static_cast<int>(std::lround(height * 10))};
}

}  // namespace

// The name pass runs over the full table before any size is compared, so an exact name is never
// lost to an earlier paper of similar size. PWG names must match exactly, PPD names in any case.
// An unlisted name ending in "_8.27x11.69in" measures about 2100.6 by 2969.3 and gives 9.
int PaperNumberFromMedia(std::string_view media) {
  for (const Paper& paper : kPapers) {
    if (media == paper.pwgName || EqualIgnoringCase(media, paper.ppdName)) return paper.number;
  }
  if (const auto size = SizeOf(media)) {
    for (const Paper& paper : kPapers) {
      if (SameSize(*size, paper)) return paper.number;
    }
  }
  return 0;
}

// An unlisted name keeps its own dimensions and orientation even where PaperNumberFromMedia finds
// a near match: "_8.27x11.69in" at the end gives 21006 by 29693, not A4's 21000 by 29700.
PaperSize PaperSizeFromMedia(std::string_view media) {
  for (const Paper& paper : kPapers) {
    if (media == paper.pwgName || EqualIgnoringCase(media, paper.ppdName)) {
      return FromTenths(paper.width, paper.height);
    }
  }
  if (const auto size = SizeOf(media)) return FromTenths(size->width, size->height);
  return {};
}

}  // namespace platform::printing
