// Pictures: each format decodes; a damaged or cut-off file gives no picture and does not crash;
// a picture on the form draws into its rectangle on every page.
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "PictureSamples.h"
#include "ReportTestSupport.h"
#include "platform/reports/ImageCache.h"
#include "platform/reports/ImageLoader.h"
#include "platform/reports/PageImage.h"
#include "platform/reports/Picture.h"
#include "platform/reports/Report.h"

namespace report_tests {
namespace {

using platform::reports::DecodePicture;
using platform::reports::ImageCache;
using platform::reports::LoadPageImage;
using platform::reports::Picture;
using platform::reports::PictureFormat;
using platform::reports::Property;
using platform::reports::Report;
using platform::reports::SniffPictureFormat;

// The picture drawn into a 40 x 40 rectangle of a white 60 x 60 image.
QImage Drawn(const Picture& picture) {
  // The 10-pixel margin lets a test see drawing that spills over: (5, 5) must stay white, while
  // (30, 30) is the middle of the rectangle.
  QImage image(60, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  picture.Draw(painter, QRectF(10, 10, 40, 40));
  return image;
}

// Compares channel by channel, because JPEG is lossy and a plain red may come back a few steps
// off. With the default, red 220 matches anything from 208 to 232.
bool Near(QColor a, QColor b, int tolerance = 12) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST(Pictures, EachFormatDecodesAndDrawsIntoItsRectangle) {
  const QColor red(220, 20, 20);
  const std::string bmp = Saved(Filled(16, 8, red), "BMP");
  struct Case {
    const char* name;
    std::string bytes;
    PictureFormat format;
  };
  std::string cur = Saved(Filled(16, 16, red), "ICO");
  // Byte 2 is the low byte of the type field in the directory: 1 marks an icon, 2 a cursor. The
  // rest of the layout is shared, so one changed byte is enough.
  cur[2] = 2;  // the same directory as a cursor
  // A DIB is a BMP without its 14-byte file header, hence the substr(14).
  const std::vector<Case> cases = {
      {"JPEG", MakeJpeg(24, 12, red), PictureFormat::kJpeg},
      {"BMP", bmp, PictureFormat::kBmp},
      {"DIB", bmp.substr(14), PictureFormat::kDib},
      {"GIF", OnePixelGif(), PictureFormat::kGif},
      {"ICO", Saved(Filled(16, 16, red), "ICO"), PictureFormat::kIco},
      {"CUR", cur, PictureFormat::kCur},
      {"PNG", Saved(Filled(16, 8, red), "PNG"), PictureFormat::kPng},
  };
  for (const Case& c : cases) {
    // The format is recognised from the bytes alone; no file name or extension is passed in.
    EXPECT_EQ(SniffPictureFormat(c.bytes), c.format) << c.name;
    const std::shared_ptr<const Picture> picture = DecodePicture(c.bytes);
    ASSERT_NE(picture, nullptr) << c.name;
    EXPECT_FALSE(picture->IsVector()) << c.name;
    const QImage drawn = Drawn(*picture);
    const QColor inside = drawn.pixelColor(30, 30);
    // The GIF sample has its own colour, pure red, and a palette format loses nothing, so it must
    // match exactly; the other formats only need to be near.
    const bool gifIsPure = c.format != PictureFormat::kGif || inside == QColor(255, 0, 0);
    EXPECT_TRUE(Near(inside, c.format == PictureFormat::kGif ? QColor(255, 0, 0) : red) && gifIsPure)
        << c.name << ": got " << inside.name().toStdString() << " inside the rectangle";
    EXPECT_EQ(drawn.pixelColor(5, 5), QColor(Qt::white)) << c.name << " drew outside its rectangle";
  }
}

// Natural sizes are in thousandths of an inch: 300 pixels at 300 dots per inch make 1 inch, so
// 1000, and 150 pixels make 500.
TEST(Pictures, AJpegKeepsItsResolutionAsItsNaturalSize) {
  const std::shared_ptr<const Picture> picture = DecodePicture(MakeJpeg(300, 150, Qt::blue, 300));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->Image().size(), QSize(300, 150));
  EXPECT_NEAR(picture->NaturalSize().width(), 1000, 1);
  EXPECT_NEAR(picture->NaturalSize().height(), 500, 1);
}

TEST(Pictures, DamagedFilesGiveNoPicture) {
  const std::string jpeg = MakeJpeg(64, 64, Qt::green);
  std::string noWidth = jpeg;
  // FF C0 starts the baseline frame header. After the marker come 2 bytes of length, 1 of
  // precision and 2 of height, so the width lies at offsets 7 and 8.
  const std::size_t frame = noWidth.find("\xFF\xC0");
  ASSERT_NE(frame, std::string::npos);
  noWidth[frame + 7] = noWidth[frame + 8] = '\0';  // a frame 0 pixels wide
  // Keeps the two-byte start marker, so the data still looks like a JPEG and gets as far as the
  // decoder.
  std::string garbage = jpeg.substr(0, 2) + std::string(500, '\x55');
  std::string badHuffman = jpeg;
  const std::size_t tables = badHuffman.find("\xFF\xC4");
  ASSERT_NE(tables, std::string::npos);
  // FF C4 starts a Huffman table: marker, length and table number take 5 bytes, then come 16
  // counts, one for each code length. A count of 255 codes of one bit cannot exist, as one bit has
  // room for two.
  for (std::size_t i = tables + 5; i < tables + 21; ++i) badHuffman[i] = '\xFF';  // impossible code counts

  const std::string bmp = Saved(Filled(64, 32, Qt::red), "BMP");
  std::string bmpHugeWidth = bmp;
  // Offset 18 is the 14-byte file header plus the 4-byte size field of the info header, which is
  // where the width starts.
  Set32(bmpHugeWidth, 18, 0x7FFFFFFF);

  struct Case {
    const char* name;
    std::string bytes;
  };
  // The cuts range from gross to minimal: one missing pixel byte, or just the two-byte end marker
  // of a JPEG, is already enough to refuse the file. The DIB entry drops the 14-byte file header
  // and also ends 86 bytes early.
  const std::vector<Case> cases = {
      {"JPEG cut in half", jpeg.substr(0, jpeg.size() / 2)},
      {"JPEG cut in its header", jpeg.substr(0, 20)},
      {"JPEG without its end", jpeg.substr(0, jpeg.size() - 2)},
      {"JPEG 0 pixels wide", noWidth},
      {"JPEG of garbage", garbage},
      {"JPEG with broken Huffman tables", badHuffman},
      {"BMP cut in its pixels", bmp.substr(0, bmp.size() - 1)},
      {"BMP cut after its header", bmp.substr(0, 60)},
      {"BMP cut in its header", bmp.substr(0, 20)},
      {"BMP of an impossible width", bmpHugeWidth},
      {"DIB cut in its pixels", bmp.substr(14, bmp.size() - 100)},
      {"GIF cut", OnePixelGif().substr(0, 20)},
      {"empty", ""},
      {"text", "just some words"},
  };
  for (const Case& c : cases) {
    // A null pointer is the whole error report: a damaged file must not yield a partly decoded
    // picture.
    EXPECT_EQ(DecodePicture(c.bytes), nullptr) << c.name;
  }
}

TEST(Pictures, MissingFilesGiveNoPictureAndTheCacheKeepsEachFileOnce) {
  testing_support::TempFolder folder;
  folder.Write("logo.jpg", MakeJpeg(8, 8, Qt::red));
  ImageCache cache;
  const std::shared_ptr<const Picture> first = cache.Get(folder / "logo.jpg");
  ASSERT_NE(first, nullptr);
  // Compares pointers, not pixels: the second Get must hand back the very same object, which shows
  // that the file was not decoded again.
  EXPECT_EQ(cache.Get(folder / "logo.jpg"), first) << "decoded once per name";
  EXPECT_EQ(cache.Get(folder / "missing.jpg"), nullptr);
  EXPECT_EQ(cache.Get(folder.Path().string()), nullptr) << "a folder is no picture";
  EXPECT_EQ(platform::reports::LoadPicture(""), nullptr);
}

TEST(Pictures, FormImagesDrawOnEveryPageAndMissingOnesDrawNothing) {
  testing_support::TempFolder folder;
  folder.Write("header.jpg", MakeJpeg(80, 30, QColor(0, 0, 200)));
  Report report(JobShapedReport());
  // The existing form image gets a file that is there, while control 8, created next, names one
  // that is not. Opening and printing must succeed all the same.
  ASSERT_TRUE(report.Set(kFormImage, Property::kText, folder / "header.jpg"));
  ASSERT_TRUE(report.CreateControl(8, ControlKind::kImage, kForm));
  ASSERT_TRUE(report.Set(8, Property::kText, folder / "missing.jpg"));
  // Positions and sizes are in thousandths of an inch. The missing image would cover x 167 to 8067
  // and y 3146 to 9646, which at 100 dots per inch is about (17, 315) to (807, 965), so the probe
  // at (600, 600) lies well inside it.
  ASSERT_TRUE(report.Set(8, Property::kXpos, 167));
  ASSERT_TRUE(report.Set(8, Property::kYpos, 3146));
  ASSERT_TRUE(report.Set(8, Property::kWidth, 7900));
  ASSERT_TRUE(report.Set(8, Property::kHeight, 6500));
  report.UnhideControls(8, 8);
  PdfCapture capture;
  std::vector<std::string> queue;
  ASSERT_TRUE(report.Open(capture.Target()).IsOk());
  report.SetPreview(&queue);
  // The 100 lines overflow the first page, and EndPage finishes the second, which is why the queue
  // must hold two files.
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 100, NumberedLine));
  ASSERT_TRUE(report.EndPage().IsOk());
  ASSERT_EQ(queue.size(), 2u);
  for (const std::string& file : queue) {
    const std::optional<platform::reports::PageImage> page = LoadPageImage(file);
    ASSERT_TRUE(page.has_value());
    // At 100 dots per inch a thousandth is a tenth of a pixel.
    QImage image(827, 1170, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    ImageCache images;
    // The target is 8267 by 11692 thousandths, an A4 page, scaled to a tenth of a pixel each; the
    // image is that size rounded up to whole pixels.
    page->Draw(painter, QRectF(0, 0, 826.7, 1169.2), images);
    painter.end();
    EXPECT_TRUE(Near(image.pixelColor(400, 25), QColor(0, 0, 200))) << "the header image, centre";
    EXPECT_EQ(image.pixelColor(10, 25), QColor(Qt::white)) << "left of the header image";
    // Row 310 is 3100 thousandths down, just above the missing image's top edge at 3146.
    EXPECT_EQ(image.pixelColor(400, 310), QColor(Qt::white)) << "below the header image";
    // The body image's rectangle holds nothing but the text lines, which lie left of x 100.
    EXPECT_EQ(image.pixelColor(600, 600), QColor(Qt::white)) << "the missing body image";
  }
  ASSERT_TRUE(report.Close().IsOk());
}

}  // namespace
}  // namespace report_tests
