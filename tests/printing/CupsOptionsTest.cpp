// Windows printer settings -> CUPS job options, one case per line.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/printing/CupsOptions.h"

namespace platform::printing {
namespace {

// Flattens the list into "name=value " pairs, so one string comparison checks names, values and
// order together. The blank follows the last pair too, which is why the expected strings end in
// one; a row without it would fail.
std::string Text(const std::vector<CupsOption>& options) {
  std::ostringstream out;
  for (const CupsOption& option : options) out << option.name << "=" << option.value << " ";
  return out.str();
}

// A field of the settings set to one value, everything else as the job printer leaves it
// (copies 1, duplex box cleared, no colour, resolution or bin: nothing but copies and sides).
struct Case {
  // Printed on a mismatch to tell which row failed; it plays no part in the check.
  const char* id;
  // Pointer to member, so one table can drive different settings. The type admits int fields of
  // PrinterSettings and no others; a setting of another type needs its own test.
  int PrinterSettings::*field;
  int value;
  // Comparing the full list makes an unexpected extra option fail just as a missing one does.
  const char* expected;  // the whole option list
};

// The rows cover the edges of the ranges as well as the valid values. A count of 0 drops the
// copies option but keeps sides; a duplex outside 1 to 3 falls back to one-sided rather than being
// left out; an unknown colour, quality code or bin adds nothing. Two values may share a result: -1
// and -2 both give print-quality=3, and bins 4 and 6 both give manual.
const Case kCases[] = {
    {"copies 1", &PrinterSettings::copies, 1, "copies=1 sides=one-sided "},
    {"copies 255", &PrinterSettings::copies, 255, "copies=255 sides=one-sided "},
    {"copies 0", &PrinterSettings::copies, 0, "sides=one-sided "},
    {"duplex 0", &PrinterSettings::duplex, 0, "copies=1 sides=one-sided "},
    {"duplex 1 (ticked box)", &PrinterSettings::duplex, 1, "copies=1 sides=two-sided-long-edge "},
    {"duplex 2 vertical", &PrinterSettings::duplex, 2, "copies=1 sides=two-sided-long-edge "},
    {"duplex 3 horizontal", &PrinterSettings::duplex, 3, "copies=1 sides=two-sided-short-edge "},
    {"duplex 4", &PrinterSettings::duplex, 4, "copies=1 sides=one-sided "},
    {"duplex -1", &PrinterSettings::duplex, -1, "copies=1 sides=one-sided "},
    {"colour 0", &PrinterSettings::color, 0, "copies=1 sides=one-sided "},
    {"colour 1", &PrinterSettings::color, 1,
     "copies=1 sides=one-sided print-color-mode=monochrome "},
    {"colour 2", &PrinterSettings::color, 2, "copies=1 sides=one-sided print-color-mode=color "},
    {"colour 3", &PrinterSettings::color, 3, "copies=1 sides=one-sided "},
    {"quality draft", &PrinterSettings::resolution, -1,
     "copies=1 sides=one-sided print-quality=3 "},
    {"quality low", &PrinterSettings::resolution, -2, "copies=1 sides=one-sided print-quality=3 "},
    {"quality medium", &PrinterSettings::resolution, -3,
     "copies=1 sides=one-sided print-quality=4 "},
    {"quality high", &PrinterSettings::resolution, -4, "copies=1 sides=one-sided print-quality=5 "},
    {"quality -5", &PrinterSettings::resolution, -5, "copies=1 sides=one-sided "},
    {"resolution 0", &PrinterSettings::resolution, 0, "copies=1 sides=one-sided "},
    {"resolution 600", &PrinterSettings::resolution, 600,
     "copies=1 sides=one-sided printer-resolution=600dpi Resolution=600dpi "},
    {"bin 0", &PrinterSettings::paperBin, 0, "copies=1 sides=one-sided "},
    {"bin 1 upper", &PrinterSettings::paperBin, 1, "copies=1 sides=one-sided media-source=top "},
    {"bin 2 lower", &PrinterSettings::paperBin, 2, "copies=1 sides=one-sided media-source=bottom "},
    {"bin 3 middle", &PrinterSettings::paperBin, 3,
     "copies=1 sides=one-sided media-source=middle "},
    {"bin 4 manual", &PrinterSettings::paperBin, 4,
     "copies=1 sides=one-sided media-source=manual "},
    {"bin 5 envelope", &PrinterSettings::paperBin, 5,
     "copies=1 sides=one-sided media-source=envelope "},
    {"bin 6 envelope manual", &PrinterSettings::paperBin, 6,
     "copies=1 sides=one-sided media-source=manual "},
    {"bin 7 auto", &PrinterSettings::paperBin, 7, "copies=1 sides=one-sided media-source=auto "},
    {"bin 8 tractor", &PrinterSettings::paperBin, 8, "copies=1 sides=one-sided "},
    {"bin 9 small format", &PrinterSettings::paperBin, 9, "copies=1 sides=one-sided "},
    {"bin 10 large format", &PrinterSettings::paperBin, 10, "copies=1 sides=one-sided "},
    {"bin 11 large capacity", &PrinterSettings::paperBin, 11,
     "copies=1 sides=one-sided media-source=large-capacity "},
    {"bin 14 cassette", &PrinterSettings::paperBin, 14,
     "copies=1 sides=one-sided media-source=main "},
    {"bin 15 form source", &PrinterSettings::paperBin, 15,
     "copies=1 sides=one-sided media-source=auto "},
    {"bin 256 driver's own", &PrinterSettings::paperBin, 256, "copies=1 sides=one-sided "},
    {"scale is not sent", &PrinterSettings::percent, 50, "copies=1 sides=one-sided "},
    {"TrueType option is not sent", &PrinterSettings::fontMode, 2, "copies=1 sides=one-sided "},
};

TEST(CupsOptions, EachValueOfEachSetting) {
  for (const Case& c : kCases) {
    PrinterSettings settings;
    // Both are zeroed before the row's own field is written, so a duplex or colour row can
    // overwrite the zero; the other order would wipe the value under test. Left at its default,
    // color would add print-color-mode=monochrome to the rows, as the record checked in
    // FolderBackendTest shows.
    settings.duplex = 0;
    settings.color = 0;
    // Member access binds tighter than .*, so this reads as settings.*(c.field). For "copies 255"
    // it does the same as settings.copies = 255.
    settings.*c.field = c.value;
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch.
    EXPECT_EQ(Text(CupsOptionsFor(settings)), c.expected) << c.id;
  }
}

// A vertical value that is zero, negative or equal to the horizontal one leaves the single-number
// form: 300 with 0, 300 or -1 gives 300dpi, while 600 with 300 gives 600x300dpi. The same text
// goes out under two option names, printer-resolution and Resolution, so a change to the format
// has to keep both in step.
TEST(CupsOptions, VerticalResolutionOnlyWhenItDiffers) {
  const struct {
    int x, y;
    const char* expected;
  } cases[] = {
      {300, 0, "copies=1 sides=one-sided printer-resolution=300dpi Resolution=300dpi "},
      {300, 300, "copies=1 sides=one-sided printer-resolution=300dpi Resolution=300dpi "},
      {600, 300, "copies=1 sides=one-sided printer-resolution=600x300dpi Resolution=600x300dpi "},
      {300, -1, "copies=1 sides=one-sided printer-resolution=300dpi Resolution=300dpi "},
      {-4, 600, "copies=1 sides=one-sided print-quality=5 "},  // a quality code takes no y
  };
  for (const auto& c : cases) {
    // Designated initialisers have to follow the order in which the fields are declared. Fields
    // not named keep their defaults, which is where copies=1 in the expected text comes from.
    PrinterSettings settings{.duplex = 0, .resolution = c.x, .yResolution = c.y, .color = 0};
    EXPECT_EQ(Text(CupsOptionsFor(settings)), c.expected) << c.x << " x " << c.y;
  }
}

// Pins the sequence copies, sides, colour, resolution, bin, since Text keeps list order. percent
// and fontMode hold values here too, yet add nothing to the expected list.
TEST(CupsOptions, EverythingAtOnceInFixedOrder) {
  PrinterSettings settings{.copies = 3,
                           .percent = 80,
                           .duplex = 3,
                           .resolution = 1200,
                           .yResolution = 600,
                           .color = 2,
                           .paperBin = 2,
                           .fontMode = 1};
  EXPECT_EQ(Text(CupsOptionsFor(settings)),
            "copies=3 sides=two-sided-short-edge print-color-mode=color "
            "printer-resolution=1200x600dpi Resolution=1200x600dpi media-source=bottom ");
}

// The reverse mapping, from a queue's sides keyword to a duplex number. A keyword it does not
// know, or an empty one, reads as 0, the same as one-sided.
TEST(CupsOptions, DuplexFromSides) {
  // A one-sided queue reads 0, so the setup's printer button leaves the Duplex box cleared.
  EXPECT_EQ(DuplexFromSides("one-sided"), 0);
  // Long edge comes back as 2, not 1, although the table above shows that both numbers print as
  // two-sided-long-edge.
  EXPECT_EQ(DuplexFromSides("two-sided-long-edge"), 2);
  EXPECT_EQ(DuplexFromSides("two-sided-short-edge"), 3);
  EXPECT_EQ(DuplexFromSides(""), 0);
  EXPECT_EQ(DuplexFromSides("tumble"), 0);
  // Each value read back prints with the queue's own sides.
  for (const char* sides : {"one-sided", "two-sided-long-edge", "two-sided-short-edge"}) {
    // Round trip through both functions: "two-sided-short-edge" becomes 3, and 3 becomes the same
    // keyword again. color is cleared so that sides is the last option in the list.
    PrinterSettings settings{.duplex = DuplexFromSides(sides), .color = 0};
    EXPECT_EQ(Text(CupsOptionsFor(settings)), std::string("copies=1 sides=") + sides + " ");
  }
}

}  // namespace
}  // namespace platform::printing
