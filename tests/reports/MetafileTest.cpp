// WMF and EMF drawn as vectors: the common records draw where they should, and cut-off,
// fuzzed and hostile files end without crashing.
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "PictureSamples.h"
#include "platform/reports/ImageLoader.h"
#include "platform/reports/Picture.h"

namespace report_tests {
namespace {

using platform::reports::DecodePicture;
using platform::reports::Picture;
using platform::reports::PictureFormat;
using platform::reports::SniffPictureFormat;

// The picture drawn into a 100 x 100 rectangle at (10, 10) of a white 120 x 120 image, so that
// one picture unit is one pixel.
QImage Drawn(const Picture& picture) {
  // Everything is shifted by the 10-pixel margin: picture point (85, 75) is read at pixel (95,
  // 85), which is why the checks write 10 + x and 10 + y.
  QImage image(120, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  picture.Draw(painter, QRectF(10, 10, 100, 100));
  return image;
}

int CountDark(const QImage& image, QRect area) {
  int dark = 0;
  // QRect's bottom and right are the last row and column inside it, so the loops include them: an
  // area of 20 x 14 at (40, 70) covers x 40 to 59 and y 70 to 83.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
  }
  return dark;
}

// Both sample files hold the same drawing, so one set of probes serves EMF and WMF; name tells
// them apart in the messages.
void ExpectSampleDrawing(const std::string& name, const std::string& bytes) {
  const std::shared_ptr<const Picture> picture = DecodePicture(bytes);
  ASSERT_NE(picture, nullptr) << name;
  EXPECT_TRUE(picture->IsVector()) << name;
  const QImage image = Drawn(*picture);
  EXPECT_EQ(image.pixelColor(10 + 85, 10 + 75), QColor(255, 0, 0)) << name << ": the red rectangle";
  EXPECT_EQ(image.pixelColor(10 + 2, 10 + 50), QColor(Qt::white)) << name << ": outside the rectangle";
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white)) << name << ": outside the target";
  // The line is checked loosely, since smoothing may blend a thin line with the white behind it.
  const QColor line = image.pixelColor(10 + 50, 10 + 5);
  EXPECT_TRUE(line.blue() > 200 && line.red() < 80) << name << ": the blue line, got " << line.name().toStdString();
  const QColor polygon = image.pixelColor(10 + 70, 10 + 24);
  EXPECT_EQ(polygon, QColor(255, 0, 0)) << name << ": the polypolygon, filled with the red brush";
  // Counts dark pixels instead of comparing shapes, because the glyphs depend on the fonts
  // installed.
  EXPECT_GT(CountDark(image, QRect(10 + 30, 10 + 60, 20, 14)), 5) << name << ": the text 'Hi' at (30, 60)";
}

TEST(Metafiles, TheCommonRecordsDrawWhereTheySay) {
  // A fatal check inside the helper only leaves the helper; this wrapper makes it end the test as
  // well.
  ASSERT_NO_FATAL_FAILURE(ExpectSampleDrawing("EMF", SampleEmf()));
  ASSERT_NO_FATAL_FAILURE(ExpectSampleDrawing("WMF", SampleWmf()));
  EXPECT_EQ(SniffPictureFormat(SampleEmf()), PictureFormat::kEmf);
  EXPECT_EQ(SniffPictureFormat(SampleWmf()), PictureFormat::kWmf);
  // The placeable header is 22 bytes long. Without it the file begins at the standard WMF header,
  // which must be recognised too.
  EXPECT_EQ(SniffPictureFormat(SampleWmf().substr(22)), PictureFormat::kWmf) << "without the placeable header";
}

TEST(Metafiles, NaturalSizesComeFromTheFiles) {
  // The EMF's frame is 26.46 mm square; the WMF's box is 100 units at 96 to the inch.
  const std::shared_ptr<const Picture> emf = DecodePicture(SampleEmf());
  const std::shared_ptr<const Picture> wmf = DecodePicture(SampleWmf());
  ASSERT_NE(emf, nullptr);
  ASSERT_NE(wmf, nullptr);
  // 26.46 mm / 25.4 is 1.0417 inches, and 100 units / 96 is the same, so both formats give about
  // 1041.7 thousandths.
  EXPECT_NEAR(emf->NaturalSize().width(), 1041.7, 1);
  EXPECT_NEAR(wmf->NaturalSize().width(), 1041.7, 1);
}

TEST(Metafiles, AWindowWithANegativeExtentIsTurnedUpright) {
  // y grows upward: the rectangle near the window's top edge (y 90 of 100) lands at the top.
  WmfWriter wmf;
  // WMF parameters run backwards, y before x. The brush is made first and becomes object 0, red;
  // the pen is object 1 with style 5, no outline, so only the fill is drawn.
  wmf.Record(0x020B, {100, 0})     // window origin y 100, x 0
      .Record(0x020C, {-100, 100})  // extent y -100, x 100
      .Record(0x02FC, {0, 0x00FF, 0, 0})
      .Record(0x012D, {0})
      .Record(0x02FA, {5, 0, 0, 0, 0})
      .Record(0x012D, {1})
      .Record(0x041B, {80, 100, 100, 0});  // y from 80 to 100: the top fifth
  const std::shared_ptr<const Picture> picture = DecodePicture(wmf.Finish(false));
  ASSERT_NE(picture, nullptr);
  const QImage image = Drawn(*picture);
  // With origin 100 and extent -100, y 100 maps to 0 and y 80 to 20, so the fill covers rows 10 to
  // 30 of the image. Row 20 must be red and row 100 white; without the flip it would be the other
  // way round.
  EXPECT_EQ(image.pixelColor(60, 10 + 10), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(60, 10 + 90), QColor(Qt::white));
}

TEST(Metafiles, CutOffFilesGiveNoPicture) {
  for (const auto& [name, bytes] : {std::pair{"EMF", SampleEmf()}, std::pair{"WMF", SampleWmf()}}) {
    // Tries every length from 0 to one byte short of the whole, so each record boundary is hit as
    // well as each place inside a record. A cut between two records must fail too, as the end
    // record is then missing.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
      const std::shared_ptr<const Picture> picture = DecodePicture(bytes.substr(0, length));
      EXPECT_EQ(picture, nullptr) << name << " cut to " << length << " bytes";
    }
  }
}

TEST(Metafiles, FuzzedFilesEndWithoutCrashing) {
  // A fixed seed repeats the same sequence on each run, so a crash can be reproduced.
  std::mt19937 random(20240611);
  for (const std::string& sample : {SampleEmf(), SampleWmf()}) {
    std::uniform_int_distribution<std::size_t> where(0, sample.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255), changes(1, 8);
    // The length is given because the first byte is NUL, at which a plain C string would end.
    const std::string special = std::string("\x00\xFF\x7F\x80", 4);
    for (int round = 0; round < 1500; ++round) {
      std::string bytes = sample;
      for (int n = changes(random); n > 0; --n) {
        const std::size_t at = where(random);
        // Odd rounds write random bytes. Even rounds write only edge values, which turn counts,
        // sizes and offsets into zero, negative or huge numbers far more often than chance would.
        bytes[at] = round % 2 ? static_cast<char>(byte(random)) : special[static_cast<std::size_t>(byte(random)) % 4];
      }
      // Either outcome is fine, a picture or none. One that decodes must also be drawn, since bad
      // coordinates or object numbers may only matter then.
      if (const std::shared_ptr<const Picture> picture = DecodePicture(bytes)) Drawn(*picture);
    }
  }
}

TEST(Metafiles, HostileRecordsAreRefusedOrPassedOver) {
  const auto started = std::chrono::steady_clock::now();
  struct Case {
    const char* name;
    std::string bytes;
  };
  std::string bigCount;
  // These four bytes go where the WMF bitmap's header gives its own size, so the header claims
  // about 2 GB inside a record of a few dozen bytes.
  Put32(bigCount, 0x7FFFFFFF);
  // Each entry puts one impossible count, offset, index or coordinate into an otherwise
  // well-formed file, so the reader gets as far as the record in question.
  std::vector<Case> cases = {
      {"EMF polyline of 2^31 points", EmfWriter().Record(4, {0, 0, 0, 0, 0x7FFFFFFF, 1, 1}).Finish()},
      {"EMF polypolygon of 2^32 polygons", EmfWriter().Record(8, {0, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF}).Finish()},
      {"EMF objects far outside the table",
       EmfWriter().Record(39, {0x7FFFFFFF, 0, 0, 0}).Record(37, {0x7FFFFFFF}).Record(40, {0x12345678}).Finish()},
      {"EMF text with its string outside the record",
       EmfWriter().Record(84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 8000, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0}).Finish()},
      {"EMF bitmap whose parts lie outside the record",
       EmfWriter().Record(81, {0, 0, 0, 0, 0, 0, 0, 0, 10, 10, 0x7FFFFFF0, 40, 80, 0x7FFFFFFF, 0, 0, 10, 10}).Finish()},
      {"EMF huge font and coordinates", EmfWriter()
                                            .Record(82, {1, 0x7FFFFFFF, 0, 3600, 0, 0x7FFFFFFF, 0, 0},
                                                    Utf16(u"Arial") + std::string(54, '\0'))
                                            .Record(37, {1})
                                            .Record(84, {0, 0, 0, 0, 1, 0, 0, -2000000000, 2000000000, 2, 76, 0, 0,
                                                         0, 0, 0, 0},
                                                    Utf16(u"Hi"))
                                            .Record(43, {-2000000000, -2000000000, 2000000000, 2000000000})
                                            .Finish()},
      {"EMF restoring states never saved", EmfWriter().Record(34, {-5}).Record(34, {7}).Record(34, {0}).Finish()},
      {"WMF polygon counting past its record", WmfWriter().Record(0x0324, {0x7FFF, 1, 1}).Finish()},
      {"WMF polypolygon counting past its record", WmfWriter().Record(0x0538, {0xFFFF, 0xFFFF, 0xFFFF}).Finish()},
      {"WMF text longer than its record", WmfWriter().Record(0x0521, {0x7FFF}, "Hi").Finish()},
      {"WMF bitmap with a lying header",
       WmfWriter().Record(0x0F43, {0, 0, 0, 10, 10, 0, 0, 10, 10, 0, 0}, bigCount + std::string(36, '\xFF')).Finish()},
  };
  // A header whose record size runs past the end, and a record of size 0.
  std::string emf = EmfWriter().Finish();
  // Offset 4 is the size field of the first record, the header itself, after its 4-byte type.
  Set32(emf, 4, 0x7FFFFFF0);
  cases.push_back({"EMF header larger than the file", emf});
  std::string zero = EmfWriter().Record(43, {10, 10, 20, 20}).Finish();
  // The header record takes 88 bytes, so the next record's type is at 88 and its size at 92. A
  // reader that advanced by this size would stay on the same record for good.
  Set32(zero, 88 + 4, 0);
  cases.push_back({"EMF record of size 0", zero});
  // Many SaveDC records: the saved states are capped.
  EmfWriter saves;
  // Record 33 is SaveDC. None of the 5000 is matched by a restore, so the saved states would pile
  // up without a cap.
  for (int i = 0; i < 5000; ++i) saves.Record(33, {});
  cases.push_back({"EMF saving 5000 states", saves.Finish()});
  for (const Case& c : cases) {
    if (const std::shared_ptr<const Picture> picture = DecodePicture(c.bytes)) Drawn(*picture);
    // Marks that the case was survived; a crash would end the program before this line, and no
    // particular result is demanded.
    SUCCEED() << c.name;
  }
  // The clock started before the cases were built, so the limit covers building, decoding and
  // drawing together. It is generous, meant to catch endless loops and huge allocations, not slow
  // machines.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20)) << "hostile files must not hang";
}

}  // namespace
}  // namespace report_tests
