// Media names -> Windows paper numbers, one case per line.
#include <gtest/gtest.h>

#include "platform/printing/PaperNumbers.h"

namespace platform::printing {
namespace {

TEST(PaperNumbers, FromMediaNames) {
  const struct {
    const char* media;
    int number;
  } cases[] = {
      {"na_letter_8.5x11in", 1},
      {"na_ledger_11x17in", 3},
      {"na_legal_8.5x14in", 5},
      {"na_executive_7.25x10.5in", 7},
      {"iso_a3_297x420mm", 8},
      {"iso_a4_210x297mm", 9},
      {"iso_a5_148x210mm", 11},
      {"jis_b5_182x257mm", 13},
      {"iso_dl_110x220mm", 27},
      {"na_number-10_4.125x9.5in", 20},
      {"iso_a6_105x148mm", 70},
      // PPD page sizes, case ignored
      {"A4", 9},
      {"letter", 1},
      {"Tabloid", 3},
      // unknown names that carry a known size, either way round, within a millimetre
      {"custom_148.52x209.9mm_148.52x209.9mm", 11},
      {"om_a4-landscape_297x210mm", 9},
      {"custom_8.5x11in_8.5x11in", 1},
      // nothing known
      {"om_small-photo_100x150mm", 0},
      {"na_arch-a_9x12in", 0},
      {"custom_0x0mm", 0},
      {"Photo4x6", 0},
      {"", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PaperNumberFromMedia(c.media), c.number) << c.media;
  }
}

}  // namespace
}  // namespace platform::printing
