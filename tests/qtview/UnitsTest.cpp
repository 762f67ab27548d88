// Dialog units, fonts and icons: conversions both ways with Windows' rounding, a Windows face
// that is not installed falls back to an installed sans-serif face of the same size, fonts go
// to the program as face, whole points and style bits, and the program's two icons exist.
#include <QFontDatabase>
#include <QFontInfo>

#include "platform/qt/DialogUnits.h"
#include "platform/qt/FontChooser.h"
#include "platform/qt/ProgramIcons.h"
#include "qtview/QtViewFixture.h"

namespace qtview_test {
namespace {

// Checks the conversions between the program's terms and Qt's directly, without opening a window.
// Units, fonts and colours are taken there and, for units and fonts, back again, so that a
// rounding or packing that fits only one direction is caught. The tests share no state beyond the
// fixture, whose QApplication the fonts and icons need.
class DesktopUnitsTest : public QtViewTest {};

TEST_F(DesktopUnitsTest, DialogUnitsConvertWithWindowsRounding) {
  struct Case {
    qt::DialogBase base;
    int units;
    int pixelsX, pixelsY;
  };
  // Halves round away from zero on both sides: -9 * 6 / 4 = -13.5 gives -14, as 388.5 gives 389.
  // Going back works because a unit is more than one pixel in these bases: 45 * 7 / 4 = 78.75
  // gives 79, and 79 * 4 / 7 = 45.1 gives 45.
  const Case cases[] = {
      {{6, 13}, 259, 389, 421},  // 259 * 6 / 4 = 388.5 rounds up; 259 * 13 / 8 = 420.875
      {{6, 13}, 104, 156, 169},
      {{7, 15}, 45, 79, 84},
      {{6, 13}, 0, 0, 0},
      {{6, 13}, -9, -14, -15},  // a control above the client area
  };
  for (const Case& c : cases) {
    EXPECT_EQ(qt::ToPixelsX(c.units, c.base), c.pixelsX) << c.units << " units across";
    EXPECT_EQ(qt::ToPixelsY(c.units, c.base), c.pixelsY) << c.units << " units down";
    EXPECT_EQ(qt::ToUnitsX(c.pixelsX, c.base), c.units) << c.pixelsX << " pixels across";
    EXPECT_EQ(qt::ToUnitsY(c.pixelsY, c.base), c.units) << c.pixelsY << " pixels down";
  }
}

TEST_F(DesktopUnitsTest, MissingWindowsFaceFallsBackToAnInstalledSansSerifFace) {
  const QFont font = qt::WindowFont({"MS Sans Serif", 8, 0});
  // QFont only repeats what was asked for; QFontInfo tells which face is really used.
  const QFontInfo shown(font);
  EXPECT_TRUE(QFontDatabase::hasFamily(shown.family())) << "got " << shown.family().toStdString();
  EXPECT_EQ(shown.pointSize(), 8);
  EXPECT_FALSE(shown.fixedPitch()) << "a sans-serif face, not a typewriter one";
  const qt::DialogBase base = qt::BaseOf(font);
  EXPECT_GE(base.x, 4) << "a readable 8-point face is some pixels wide";
  EXPECT_GT(base.y, base.x);
}

TEST_F(DesktopUnitsTest, FontsGoToTheProgramAsFaceWholePointsAndStyleBits) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPointSizeF(11.6);
  font.setWeight(QFont::Bold);
  font.setItalic(true);
  font.setUnderline(true);
  const win::FontChoice choice = qt::ChoiceOf(font, QColor(0x10, 0x20, 0x30));
  EXPECT_EQ(choice.face, "DejaVu Sans");
  EXPECT_EQ(choice.size, 12);
  // The weight, 700 for bold, sits in the low bits, with italic (0x1000) and underline (0x2000)
  // added above it. Strikeout is not set, and the way back must not invent it.
  EXPECT_EQ(choice.style, 700 | 0x1000 | 0x2000);
  EXPECT_EQ(choice.color, 0x302010) << "a COLORREF keeps red in the lowest byte";
  const QFont back = qt::FontOf(choice);
  EXPECT_EQ(back.weight(), QFont::Bold);
  EXPECT_TRUE(back.italic() && back.underline() && !back.strikeOut());
  EXPECT_EQ(back.pointSize(), 12);
}

TEST_F(DesktopUnitsTest, TheProgramsIconsArePaintedAndOthersAreLookedUp) {
  EXPECT_FALSE(qt::IconFor("Printer.ico").isNull());
  EXPECT_FALSE(qt::IconFor("PRINT.ICO").isNull()) << "names are matched without case";
  EXPECT_TRUE(qt::IconFor("Nothing.ico").isNull());
  EXPECT_TRUE(qt::IconFor("").isNull());
  for (const QImage& image : {qt::PrinterImage(32), qt::PrintImage(32)}) {
    ASSERT_EQ(image.size(), QSize(32, 32));
    // Only fully opaque pixels count, so soft edges are left out. Of 1024 pixels, more than 200
    // must be solid but not all.
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) opaque += qAlpha(image.pixel(x, y)) == 255 ? 1 : 0;
    EXPECT_GT(opaque, 200) << "the picture covers a good part of the icon";
    EXPECT_LT(opaque, 32 * 32) << "with a transparent surround";
  }
}

}  // namespace
}  // namespace qtview_test
