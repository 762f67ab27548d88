// The preview: one page-image file per ended page in a private folder, loadable as a vector
// page; printing after the preview sends exactly the held pages; closing deletes the files.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/reports/ImageCache.h"
#include "platform/reports/PageImage.h"
#include "platform/reports/Report.h"

namespace report_tests {
namespace {

using platform::reports::ImageCache;
using platform::reports::LoadPageImage;
using platform::reports::PageImage;
using platform::reports::Report;
using platform::reports::Status;

// Checks the preview from the printed page to its deletion. After SetPreview a report adds the
// path of a page file to the caller's queue whenever a page ends, and the tests load those files
// with LoadPageImage and draw them to count pixels. SetPreview follows Open and comes before
// printing, and EndPage is needed to get the last, partly filled page into the queue. FlushPreview
// sends the held pages to the printer, and Close removes the files, so the files must be read
// before Close.
void ExpectOk(const Status& status) { EXPECT_TRUE(status.IsOk()) << status.Message(); }

// Counts pixels darker than mid-grey. QRect's bottom() and right() are the last row and column
// inside the rectangle, hence the <= in both loops. The area must lie within the image.
int DarkPixels(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (qGray(image.pixel(x, y)) < 128) ++dark;
    }
  }
  return dark;
}

// A page image drawn at `scale` of its natural size at 96 dpi, on white.
QImage Rendered(const PageImage& page, double scale) {
  // Page sizes are in thousandths of an inch, so 8267 x 11692 at scale 1 is 793.6 x 1122.4, which
  // toSize rounds to 794 x 1122 pixels.
  const QSizeF size = page.Size() * 96.0 / 1000.0 * scale;
  QImage image(size.toSize(), QImage::Format_RGB32);
  // A new QImage has undefined contents, so without this the pixel counts would be meaningless.
  image.fill(Qt::white);
  QPainter painter(&image);
  ImageCache images;
  page.Draw(painter, QRectF(QPointF(0, 0), size), images);
  return image;
}

TEST(Preview, EachEndedPageIsAPageImageFileInAPrivateFolder) {
  PdfCapture capture;
  std::vector<std::string> queue;
  Report report(JobShapedReport());
  ExpectOk(report.Open(capture.Target()));
  report.SetPreview(&queue);
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 100, NumberedLine));
  EXPECT_EQ(queue.size(), 1u) << "the first page ended when line 68 did not fit";
  // The 33 lines on page 2 do not fill it, so nothing but this call ends the page and puts its
  // file in the queue.
  ExpectOk(report.EndPage());
  ASSERT_EQ(queue.size(), 2u);

  const std::filesystem::path folder = std::filesystem::path(queue[0]).parent_path();
  EXPECT_EQ(std::filesystem::path(queue[1]).parent_path(), folder);
  struct stat info {};
  ASSERT_EQ(::stat(folder.c_str(), &info), 0);
  // The mask removes the file type bits. What remains must give the owner full access and nobody
  // else any.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  for (const std::string& file : queue) {
    EXPECT_TRUE(std::filesystem::path(file).is_absolute()) << file;
    const std::optional<PageImage> page = LoadPageImage(file);
    // Stops the test before a page that did not load is dereferenced, here and in the drawing
    // below.
    ASSERT_TRUE(page.has_value()) << file;
    EXPECT_EQ(page->Size(), QSizeF(8267, 11692));
  }

  // Page 1 has text in its first detail line (167 to 333 thousandths) and none below its last
  // (line 67 ends at 11356), apart from the footer band's "..." at 11203.
  const QImage first = Rendered(*LoadPageImage(queue[0]), 1.0);
  // Turns thousandths into whole pixels at 96 dpi, rounding down: 167 becomes 16.
  const auto row = [](int thousandths) { return thousandths * 96 / 1000; };
  EXPECT_GT(DarkPixels(first, QRect(0, row(167), first.width(), row(166))), 20);
  const QImage second = Rendered(*LoadPageImage(queue[1]), 1.0);
  EXPECT_EQ(DarkPixels(second, QRect(0, row(167 + 33 * 167 + 20), second.width(), row(3000))), 0)
      << "page 2 holds 33 lines only";

  ExpectOk(report.Close());
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the page files and their folder go when the report closes";
  EXPECT_TRUE(capture.Documents().empty()) << "without FlushPreview nothing is printed";
}

TEST(Preview, PageImagesStaySharpWhenZoomed) {
  // At 300 % a vector page still draws thin strokes: the letters' pixels are mostly fully dark
  // or white, not a blur of greys.
  PdfCapture capture;
  std::vector<std::string> queue;
  Report report(JobShapedReport());
  ExpectOk(report.Open(capture.Target()));
  report.SetPreview(&queue);
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 1, [](int) { return std::string("IIIIIIII"); }));
  ExpectOk(report.EndPage());
  ASSERT_EQ(queue.size(), 1u);
  const QImage zoomed = Rendered(*LoadPageImage(queue[0]), 3.0);
  // At three times 96 dpi an inch is 288 pixels, so the strip over the first line starts at row 48
  // and is 47 rows high and 230 pixels wide.
  const QRect line(0, 167 * 288 / 1000, 800 * 288 / 1000, 166 * 288 / 1000);
  int dark = 0, grey = 0;
  for (int y = line.top(); y <= line.bottom(); ++y) {
    for (int x = line.left(); x <= line.right(); ++x) {
      const int g = qGray(zoomed.pixel(x, y));
      // Below 64 counts as dark and from 64 to 191 as grey. Lighter pixels count as background.
      if (g < 64) ++dark;
      else if (g < 192) ++grey;
    }
  }
  // Makes sure that letters were drawn at all before greys are weighed against dark pixels.
  EXPECT_GT(dark, 200);
  EXPECT_LT(grey, dark) << "got " << grey << " grey pixels against " << dark << " dark ones";
  ExpectOk(report.Close());
}

// Prints the same 80 lines directly and through the preview, 67 on page 1 and 13 on page 2, and
// expects the same words at the same places within 0.05 points.
TEST(Preview, FlushPrintsTheHeldPagesAsTheyWouldHavePrinted) {
  ASSERT_NO_FATAL_FAILURE(RequirePoppler());
  PdfCapture direct;
  {
    Report report(JobShapedReport());
    ExpectOk(report.Open(direct.Target()));
    ASSERT_NO_FATAL_FAILURE(PrintLines(report, 80, NumberedLine));
    ExpectOk(report.Close());
  }
  PdfCapture previewed;
  std::vector<std::string> queue;
  {
    Report report(JobShapedReport());
    ExpectOk(report.Open(previewed.Target()));
    report.SetPreview(&queue);
    ASSERT_NO_FATAL_FAILURE(PrintLines(report, 80, NumberedLine));
    // Without this the 13 lines of page 2 would not yet be a held page when the flush comes.
    ExpectOk(report.EndPage());
    ExpectOk(report.FlushPreview());
    ExpectOk(report.FlushPreview());  // the held pages go once
    ExpectOk(report.Close());
  }
  ASSERT_EQ(direct.Documents().size(), 1u);
  ASSERT_EQ(previewed.Documents().size(), 1u);
  // Two pages, not four: the second flush added nothing to the document.
  EXPECT_EQ(PdfPages(previewed.Documents()[0]), 2);
  EXPECT_EQ(PdfText(previewed.Documents()[0]), PdfText(direct.Documents()[0]));
  const std::vector<Word> a = PdfWords(direct.Documents()[0]);
  const std::vector<Word> b = PdfWords(previewed.Documents()[0]);
  // The words are compared pair by pair, so both lists must be equally long.
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].text, b[i].text);
    EXPECT_NEAR(a[i].xMin, b[i].xMin, 0.05) << a[i].text;
    EXPECT_NEAR(a[i].yMin, b[i].yMin, 0.05) << a[i].text;
    EXPECT_NEAR(a[i].xMax, b[i].xMax, 0.05) << a[i].text;
  }
  for (const std::string& file : queue) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

// Each kind of damage must give an empty result: a file cut in half, one of the right length with
// a changed byte, one of another format, and one that does not exist.
TEST(Preview, DamagedPageImageFilesDoNotLoad) {
  PdfCapture capture;
  std::vector<std::string> queue;
  Report report(JobShapedReport());
  ExpectOk(report.Open(capture.Target()));
  report.SetPreview(&queue);
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 5, NumberedLine));
  ExpectOk(report.EndPage());
  ASSERT_EQ(queue.size(), 1u);
  std::string bytes;
  {
    std::ifstream in(queue[0], std::ios::binary);
    // The bytes are copied while the report is still open, because Close deletes the page file.
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  testing_support::TempFolder folder;
  folder.Write("truncated", bytes.substr(0, bytes.size() / 2));
  std::string flipped = bytes;
  // XOR with a value other than zero changes the byte whatever it was, so this copy always differs
  // from the original.
  flipped[bytes.size() / 2] = static_cast<char>(flipped[bytes.size() / 2] ^ 0x5A);
  folder.Write("flipped", flipped);
  folder.Write("other", "GIF89a not a page");
  EXPECT_FALSE(LoadPageImage(folder / "truncated").has_value());
  EXPECT_FALSE(LoadPageImage(folder / "flipped").has_value());
  EXPECT_FALSE(LoadPageImage(folder / "other").has_value());
  EXPECT_FALSE(LoadPageImage(folder / "missing").has_value());
  ExpectOk(report.Close());
}

}  // namespace
}  // namespace report_tests
