// Media names -> Windows paper numbers and paper sizes, one case per line.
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

TEST(PaperNumbers, SizesFromMediaNames) {
  const struct {
    const char* media;
    int width, length;  // hundredths of a millimetre
  } cases[] = {
      {"iso_a4_210x297mm", 21000, 29700},
      {"na_letter_8.5x11in", 21590, 27940},
      {"Legal", 21590, 35560},                         // a PPD page size
      {"om_small-photo_100x150mm", 10000, 15000},      // no paper number, but its size
      {"custom_4x6in_4x6in", 10160, 15240},
      {"Photo4x6", 0, 0},
      {"", 0, 0},
  };
  for (const auto& c : cases) {
    const PaperSize size = PaperSizeFromMedia(c.media);
    EXPECT_EQ(size.width, c.width) << c.media;
    EXPECT_EQ(size.length, c.length) << c.media;
  }
}

}  // namespace
}  // namespace platform::printing
