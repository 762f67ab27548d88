// Faces: the printer faces that no machine here has fall back to a monospaced family, Windows
// faces to their metric twins, and the report's font parts reach the Qt font.
#include <string>
#include <vector>

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

#include "platform/reports/FontFallback.h"
#include "platform/reports/FontTable.h"
#include "platform/reports/PageRenderer.h"

namespace report_tests {
namespace {

using platform::reports::FamilyForFace;
using platform::reports::MakeQtFont;
using platform::reports::MonospaceFamily;
using platform::reports::ResolvedFont;

// Checks how a face name and its size and style become a Qt font. The first test requires a
// fixed-pitch family on the machine; the second builds on it, expecting unknown faces to land on
// that same family and known Windows faces on their installed twins. The last one checks the
// numbers that MakeQtFont puts into the font, whichever family was chosen.
TEST(Fonts, AMonospacedFallbackIsInstalled) {
  const std::optional<QString> family = MonospaceFamily();
  ASSERT_TRUE(family.has_value())
      << "no monospaced font is installed: jobs would lose their columns. Install fonts-liberation2 or "
         "fonts-dejavu-core (the set-up does).";
  // QFontInfo describes the font Qt really found, not the one asked for, so a family name that Qt
  // silently replaced with a proportional font fails here.
  EXPECT_TRUE(QFontInfo(QFont(*family)).fixedPitch()) << family->toStdString() << " is not fixed-pitch";
}

TEST(Fonts, MissingFacesFallBackAndWindowsFacesFindTheirTwins) {
  for (const char* face : {"DKM Base", "DKM Double Height", "DKM Half Height", "No Such Face", ""}) {
    const platform::reports::FontFamily family = FamilyForFace(face);
    EXPECT_TRUE(family.monospaceFallback) << face;
    // With no monospaced family present the expected name is empty, so this check still compares
    // cleanly and the test above reports the cause.
    EXPECT_EQ(family.family, MonospaceFamily().value_or(QString())) << face;
  }
  struct Case {
    const char* face;
    const char* family;
  };
  // The lower-case entry shows that letter case does not matter, and DejaVu Sans that an installed
  // face without a twin keeps its own name.
  for (const Case c : {Case{"Courier New", "Liberation Mono"}, Case{"Arial", "Liberation Sans"},
                       Case{"times new roman", "Liberation Serif"}, Case{"DejaVu Sans", "DejaVu Sans"}}) {
    const platform::reports::FontFamily family = FamilyForFace(c.face);
    EXPECT_FALSE(family.monospaceFallback) << c.face;
    EXPECT_EQ(family.family.toStdString(), c.family) << c.face;
  }
}

TEST(Fonts, SizeAndStyleReachTheQtFont) {
  struct Case {
    double size;
    int style;
    // Points times 1200 / 72: 12 points give 200, 7.5 give 125, and 10 give 166.67, rounded to
    // 167.
    int pixels;  // 1/1200 inch
    int weight;
    bool italic, underline, strikeOut;
  };
  // The style is a weight plus flag bits: 0x1000 italic, 0x2000 underline, 0x4000 strike-out. A
  // weight of 0 means the normal 400, and 1400 is held to 1000, the largest weight Qt takes.
  for (const Case c : {Case{12, 400, 200, 400, false, false, false}, Case{7.5, 700, 125, 700, false, false, false},
                       Case{24, 0, 400, 400, false, false, false}, Case{10, 0x1000 | 400, 167, 400, true, false, false},
                       Case{12, 0x2000 | 0x4000 | 300, 200, 300, false, true, true},
                       Case{12, 1400, 200, 1000, false, false, false}}) {
    const QFont font = MakeQtFont(ResolvedFont{"DKM Base", c.size, c.style, 0});
    EXPECT_EQ(font.pixelSize(), c.pixels) << c.size;
    EXPECT_EQ(font.weight(), c.weight) << c.style;
    EXPECT_EQ(font.italic(), c.italic) << c.style;
    EXPECT_EQ(font.underline(), c.underline) << c.style;
    EXPECT_EQ(font.strikeOut(), c.strikeOut) << c.style;
  }
}

}  // namespace
}  // namespace report_tests
